// TSelectForm: the preview pane beside or below the list. A timer watches the current item,
// whichever way it moved (keys, mouse, the filter, items streamed in); once it has rested for
// one tick the chooser's OnPreview asks the host for its text, and only the answer for that
// item is shown.
#include "Chslet/Chslet.h"
#include "Chslet/SelectFormFields.h"
#include "Chslet/Spacing.h"

#include "controls/ExtCtrls.h"
#include "controls/TextView.h"

namespace chsl {

namespace {
constexpr unsigned kPreviewRestMs = 30;
constexpr const char* kPreviewName = "Preview";
} // namespace

void TSelectForm::AddPreviewPane(TPreviewPosition position) {
    if (F->Preview || position == ppNone) return;
    auto* pane = new controls::TTextView(this);
    pane->SetName("previewpane");
    pane->SetAccessibleName(kPreviewName);
    pane->SetParent(this);
    F->Preview = pane;
    F->PreviewPosition = position;
    auto* timer = new TTimer(this);
    timer->SetInterval(kPreviewRestMs);
    timer->SetOnTimer(TNotifyEvent(this, &TSelectForm::PreviewTimerTick));
    PlacePreviewPane();
}

// The list's room, as the layout gave it, is shared: the list keeps the first half.
void TSelectForm::PlacePreviewPane() {
    controls::TTextView* pane = F->Preview;
    if (!pane) return;
    const int left = SelectList->Left(), top = SelectList->Top();
    const int width = SelectList->Width(), height = SelectList->Height();
    if (F->PreviewPosition == ppRight) {
        const int listWidth = (width - kControlGap) / 2;
        SelectList->SetWidth(listWidth);
        pane->SetBounds(left + listWidth + kControlGap, top, width - listWidth - kControlGap,
                        height);
    } else {
        const int listHeight = (height - kControlGap) / 2;
        SelectList->SetHeight(listHeight);
        pane->SetBounds(left, top + listHeight + kControlGap, width,
                        height - listHeight - kControlGap);
    }
}

// A move is announced at the first tick that finds the current item where the tick before
// found it: holding a key down raises nothing until the key is let go.
void TSelectForm::PreviewTimerTick(TObject*) {
    const int current = SelectList->ItemIndex();
    const bool rested = current == F->PreviewSeen;
    F->PreviewSeen = current;
    if (!rested || current == F->PreviewAsked) return;
    F->PreviewAsked = current;
    TChooselet* chooser = Chooser.Get();
    if (current < 0 || !chooser || !chooser->OnPreview()) {
        if (F->Preview) F->Preview->SetText(AnsiString());
        return;
    }
    const AnsiString itemstr = SelectList->Items()->Strings(current);
    chooser->OnPreview()(chooser->Owner(), current, itemstr); // may destroy this form
}

bool TSelectForm::SetPreviewText(int index, const AnsiString& text) {
    if (!F->Preview || index < 0 || index != F->PreviewAsked) return false;
    F->Preview->SetText(text);
    return true;
}

AnsiString TSelectForm::PreviewText() const {
    return F->Preview ? F->Preview->Text() : AnsiString();
}

} // namespace chsl
