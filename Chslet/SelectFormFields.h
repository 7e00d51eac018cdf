#pragma once
// What the selection window holds beyond its described fields, behind its private pointer.
// Internal: only the window's own sources include it.

#include "Chslet/Chslet.h"

#include <vector>

namespace chsl {

struct TSelectForm::Fields {
    bool EnterActivates = false;
    bool TypedAnswer = false;
    std::vector<TButton*> ActionButtons; ///< children of the form, in the order added
    bool ShowFilterCount = false;        ///< the filter line counts the items shown of all
    bool Reading = false;                ///< and says that more are being read
};

} // namespace chsl
