#pragma once
// What the selection window holds beyond its described fields, behind its private pointer.
// Internal: only the window's own sources include it.

#include "Chslet/Chslet.h"

#include <vector>

namespace chsl::controls {
class TTextView;
}

namespace chsl {

struct TSelectForm::Fields {
    bool EnterActivates = false;
    bool TypedAnswer = false;
    std::vector<TButton*> ActionButtons;    ///< children of the form, in the order added
    bool ShowFilterCount = false;           ///< the filter line counts the items shown of all
    bool Reading = false;                   ///< and says that more are being read
    controls::TTextView* Preview = nullptr; ///< the preview pane, a child of the form
    TPreviewPosition PreviewPosition = ppNone;
    int PreviewAsked = -2; ///< the item OnPreview was last raised for (-2: none yet)
    int PreviewSeen = -2;  ///< the current item at the timer's last tick
};

} // namespace chsl
