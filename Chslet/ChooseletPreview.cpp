// TChooselet: the preview pane's properties and the host's answers to OnPreview.
#include "Chslet/ChooseletFields.h"
#include "Chslet/Chslet.h"

namespace chsl {

// Stores the preview settings for the next build and passes preview texts to and from the window
// that is up now.
TPreviewPosition TChooselet::PreviewPosition() const {
    return F->PreviewPosition;
}

void TChooselet::SetPreviewPosition(TPreviewPosition v) {
    F->PreviewPosition = v;
}

const TPreviewEvent& TChooselet::OnPreview() const {
    return F->OnPreview;
}

void TChooselet::SetOnPreview(const TPreviewEvent& v) {
    F->OnPreview = v;
}

bool TChooselet::SetPreviewText(int index, const AnsiString& text) {
    TSelectForm* form = F->FormInstance.Get();
    // False without a window; otherwise the form decides whether it takes the text for that index.
    return form && form->SetPreviewText(index, text);
}

AnsiString TChooselet::PreviewText() const {
    const TSelectForm* form = F->FormInstance.Get();
    // Empty when no window is built.
    return form ? form->PreviewText() : AnsiString();
}

} // namespace chsl
