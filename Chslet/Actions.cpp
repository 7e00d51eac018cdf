// Actions beside OK and Cancel: the chooser's list of them, and the window's buttons and keys.
#include "Chslet/ChooseletFields.h"
#include "Chslet/Chslet.h"
#include "Chslet/SelectFormFields.h"
#include "Chslet/Spacing.h"

#include "controls/Graphics.h"
#include "rtl/Exceptions.h"

#include <algorithm>

namespace chsl {

bool TChooselet::IsWindowKey(TShortCut key) {
    return key == 0x0D || key == (scCtrl | 0x0D) || key == 0x1B;
}

int TChooselet::AddAction(const AnsiString& caption, const AnsiString& shortcut, int result) {
    const TShortCut key = shortcut.empty() ? TShortCut{0} : TextToShortCut(shortcut);
    if (!shortcut.empty() && !key) throw EConvertError("'" + shortcut + "' names no key");
    // Enter, Ctrl+Enter and Esc are the window's own (OK, the typed text, Cancel); Qt would run
    // neither of two owners of one key.
    if (IsWindowKey(key)) throw EConvertError("'" + shortcut + "' is the window's own key");
    if (caption.empty() && !key) throw EConvertError("An action needs a caption or a key");
    if (result == mrNone) throw EConvertError("An action's result cannot be mrNone");
    F->Actions.push_back({caption, key, result});
    return static_cast<int>(F->Actions.size()) - 1;
}

void TChooselet::ClearActions() {
    F->Actions.clear();
}

int TChooselet::ActionCount() const {
    return static_cast<int>(F->Actions.size());
}

const TActionEvent& TChooselet::OnAction() const {
    return F->OnAction;
}

void TChooselet::SetOnAction(const TActionEvent& v) {
    F->OnAction = v;
}

// A button as high as OK and at least as wide, wide enough for its caption.
void TSelectForm::AddAction(int number, const AnsiString& caption, TShortCut key, int result) {
    const TNotifyEvent run = [this, number, result](TObject*) { RunAction(number, result); };
    if (key) AddShortCut(key, run);
    if (caption.empty()) return;
    auto* b = new TButton(this);
    b->SetParent(this);
    b->SetCaption(caption);
    b->SetHeight(okbtn->Height());
    const int padding = 2 * kControlGap;
    b->SetWidth(std::max(okbtn->Width(), TextExtentOf(*b->Font(), caption).cx + padding));
    b->OnClick = run;
    F->ActionButtons.push_back(b);
    WidenForActionButtons();
}

// A row of buttons wider than the window widens it, and its smallest size, to hold them.
void TSelectForm::WidenForActionButtons() {
    if (ButtonLayout != bpBottom) return;
    int needed = 2 * kEdgeMargin + 2 * cancelbtn->Width() + kControlGap;
    for (TButton* b : F->ActionButtons)
        needed += b->Width() + kControlGap;
    const int grow = needed - ClientWidth();
    if (grow <= 0) return;
    SetClientWidth(needed);
    MinTrackWidth += grow;
}

// In a modal run the result ends it (the results are captured as for OK); a modeless window
// tells the chooser, whose handler may destroy this window: nothing touches it afterwards.
void TSelectForm::RunAction(int number, int result) {
    if (InModalRun()) return SetModalResult(result);
    TChooselet* chooser = Chooser.Get();
    if (!chooser || !chooser->OnAction()) return;
    const int index = SelectList->ItemIndex();
    const AnsiString itemstr = index >= 0 ? SelectList->Items()->Strings(index) : AnsiString();
    chooser->OnAction()(chooser->Owner(), number, index, itemstr);
}

// In the row, the actions stand left of OK in the order added; in the column, above Cancel,
// the first at the top, each as wide as Cancel.
void TSelectForm::PlaceActionButtons(int okLeft, int okTop, int cancelLeft, int cancelTop) {
    const std::vector<TButton*>& buttons = F->ActionButtons;
    if (buttons.empty()) return;
    if (ButtonLayout == bpRight) {
        int top = cancelTop;
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            top -= (*it)->Height() + kControlGap;
            (*it)->SetBounds(cancelLeft, top, cancelbtn->Width(), (*it)->Height());
        }
        return;
    }
    int left = okLeft;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        left -= (*it)->Width() + kControlGap;
        (*it)->SetTop(okTop);
        (*it)->SetLeft(left);
    }
}

} // namespace chsl
