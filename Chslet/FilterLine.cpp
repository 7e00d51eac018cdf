// TSelectForm: the filter line above the list, which narrows the list as the user types and
// moves in it while it keeps the focus.
#include "Chslet/Chslet.h"
#include "Chslet/SelectFormFields.h"
#include "Chslet/Spacing.h"

#include <string>

namespace chsl {

namespace {
// The line's hint, shown while it is empty, and its accessible name.
constexpr const char* kFilterHint = "Filter";

// A filter text the match mode cannot use (a regular expression that does not compile) says
// so in the line whether or not the count is shown: its empty list is no "nothing matched".
constexpr const char* kBadPattern = "Bad pattern";

// "12/1113": shown of all, as terse as a line's end allows and the same in every locale;
// while more is read, "Reading… 12/1113".
AnsiString CountText(int shown, int total, bool reading) {
    const AnsiString count = std::to_string(shown) + "/" + std::to_string(total);
    return reading ? "Reading\xE2\x80\xA6 " + count : count;
}
} // namespace

void TSelectForm::AddFilterLine(const AnsiString& text) {
    auto* edit = new TEdit(this);
    edit->SetName("filteredit");
    edit->SetTextHint(kFilterHint);
    edit->SetParent(this);
    edit->SetBounds(SelectList->Left(), SelectList->Top(), SelectList->Width(), edit->Height());
    // The line stands for the list in the tab order: every key the list needs reaches it
    // through the line, so Tab goes from the line straight to the buttons.
    SelectList->SetTabStop(false);
    edit->SetTabOrder(SelectList->TabOrder());
    edit->SetText(text);
    SelectList->SetFilter(text);
    edit->SetListBox(SelectList);
    edit->OnChange = TNotifyEvent(this, &TSelectForm::FilterEditChange);
    SelectList->SetTop(edit->Top() + edit->Height() + kControlGap);
    SetActiveControl(edit);
    filteredit = edit;
    UpdateFilterCount();
}

// A click in the list leaves the typing to the filter line: the line takes the focus back, so
// that the next key narrows the list further instead of going to the list.
void TSelectForm::KeepFocusOnFilterLine() {
    if (filteredit && SelectList->Focused() && filteredit->CanFocus()) filteredit->SetFocus();
}

void TSelectForm::FilterEditChange(TObject*) {
    if (filteredit) SelectList->SetFilter(filteredit->Text());
    UpdateFilterCount();
}

void TSelectForm::UpdateFilterCount() {
    if (!filteredit) return;
    if (!SelectList->FilterInvalid().empty()) return filteredit->SetInfoText(kBadPattern);
    filteredit->SetInfoText(F->ShowFilterCount ? CountText(SelectList->ViewCount(),
                                                           SelectList->Items()->Count(), F->Reading)
                                               : AnsiString());
}

} // namespace chsl
