// Labels and buttons as data: auto-size by the nominal metrics, accelerator marks, the
// order of a button's click, and the dialog keys.

#include "controls/Forms.h"

#include <gtest/gtest.h>

namespace {

// Checks how labels measure and show their captions, how a click hands a button's ModalResult to
// the form, which buttons the dialog keys reach, and how children follow their form's font and tab
// order. The label cases need no form at all. The others create controls owned by a form and then
// call SetParent, which ties them to the form's keys, font and tab list.
struct LabelCase {
    const char* proves;
    const char* caption;
    int width;
};
// Names the case in test listings.
[[maybe_unused]] void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.proves;
}

class LabelAutoSize : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelAutoSize, NominalMetricsGiveTheClassicSizes) {
    TLabel label(nullptr);
    // Set before the caption, to show that auto-sizing changes the width and leaves the left edge
    // in place.
    label.SetLeft(8);
    label.SetCaption(GetParam().caption);
    EXPECT_EQ(label.Width(), GetParam().width);
    EXPECT_EQ(label.Height(), 13);
    EXPECT_EQ(label.Left(), 8);
}

// The text in proves becomes part of the test's name, so googletest needs it unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    DefaultFont, LabelAutoSize,
    ::testing::Values(LabelCase{"EmptyCaptionIsOneBlank", "", 3},
                      LabelCase{"ShortWord", "title", 16},
                      LabelCase{"TrailingBlank", "Selected car : ", 69},
                      LabelCase{"LongLine", "Simple project showing how fast and easy", 197},
                      LabelCase{"Digits", "TChooselet is with just 2 lines of code.", 184},
                      LabelCase{"DoubledAmpersandIsOne",
                                "TChooselet with sizing grip && stayontop active", 219}),
    [](const auto& p) { return std::string(p.param.proves); });

TEST(LabelModel, AutoSizeOffKeepsTheBoundsAndFontScalesTheLine) {
    TLabel label(nullptr);
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 50, 20);
    label.SetCaption("a much longer caption than fits");
    EXPECT_EQ(label.Width(), 50);
    label.SetAutoSize(true);
    // Twice the default height of -11, so the line doubles from 13 to 26 pixels.
    label.Font()->SetHeight(-22);
    EXPECT_EQ(label.Height(), 26);
}

TEST(LabelModel, AcceleratorMarksResolve) {
    // Pairs resolve from the left: in "a&&&b" the first two marks give one "&" and the third marks
    // the b, leaving "a&b". A single mark at the end has nothing to mark and disappears.
    const std::pair<const char*, const char*> cases[] = {{"&OK", "OK"},
                                                         {"grip && stay", "grip & stay"},
                                                         {"a&&&b", "a&b"},
                                                         {"end&", "end"},
                                                         {"", ""}};
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(StripAccelChars(caption), shown) << caption;
    TLabel label(nullptr);
    label.SetCaption("&&&x");
    EXPECT_EQ(label.DisplayText(), "&x");
    // With marks turned off the caption is shown as it stands, doubled ones included.
    label.SetShowAccelChar(false);
    EXPECT_EQ(label.DisplayText(), "&&&x");
}

struct TRecorder : TObject {
    // Must be set before the first click, as Clicked reads through it unchecked.
    TForm* form = nullptr;
    std::vector<int> seen; // the form's ModalResult as each click handler saw it
    void Clicked(TObject*) { seen.push_back(form->ModalResult()); }
};

TEST(ButtonModel, ClickCopiesModalResultBeforeTheHandlerRuns) {
    TForm form(nullptr);
    TButton* ok = new TButton(&form);
    ok->SetParent(&form);
    TRecorder rec;
    rec.form = &form;
    ok->OnClick = TNotifyEvent(&rec, &TRecorder::Clicked);
    // A value other than 0 to start from; otherwise a copied 0 would look the same as no copy.
    form.SetModalResult(mrCancel);
    ok->Click(); // the button's own ModalResult is 0, and 0 is copied too
    ok->SetModalResult(mrOk);
    ok->Click();
    EXPECT_EQ(rec.seen, (std::vector<int>{mrNone, mrOk}));
}

TEST(ButtonModel, DialogKeysClickOnlyButtonsThatCanTakeTheFocus) {
    TForm form(nullptr);
    auto* ok = new TButton(&form);
    auto* cancel = new TButton(&form);
    ok->SetParent(&form);
    cancel->SetParent(&form);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    form.Show();
    EXPECT_TRUE(form.DialogKey(TDialogKey::Enter));
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_TRUE(form.DialogKey(TDialogKey::Escape));
    EXPECT_EQ(form.ModalResult(), mrCancel);
    // Cleared so that a click made by either key below would show.
    form.SetModalResult(mrNone);
    // One button is hidden and the other disabled, so each way of losing the focus is tested by
    // its own key.
    ok->Hide();
    cancel->SetEnabled(false);
    EXPECT_FALSE(form.DialogKey(TDialogKey::Enter));
    EXPECT_FALSE(form.DialogKey(TDialogKey::Escape));
    EXPECT_EQ(form.ModalResult(), mrNone);
}

TEST(ControlModel, ChildrenFollowTheParentFontUntilTheirOwnChanges) {
    TForm form(nullptr);
    auto* a = new TLabel(&form);
    auto* b = new TLabel(&form);
    a->SetParent(&form);
    b->SetParent(&form);
    // Changing any part of a child's own font ends its following of the parent, which is why b
    // keeps height -11 below.
    b->Font()->SetStyle(TFontStyles{}.Include(fsBold));
    EXPECT_FALSE(b->ParentFont());
    form.Font()->SetHeight(-22);
    EXPECT_EQ(a->Font()->Height(), -22);
    EXPECT_TRUE(a->ParentFont());
    EXPECT_EQ(b->Font()->Height(), -11);
    EXPECT_EQ(a->Height(), 26); // the label re-sized with its new font
}

TEST(ControlModel, TabOrderSortsFocusableChildren) {
    TForm form(nullptr);
    auto* l = new TLabel(&form);
    auto* x = new TButton(&form);
    auto* y = new TListBox(&form);
    auto* z = new TButton(&form);
    // The list's type is spelled out because the four pointers have different classes. The label
    // takes part to show that it never enters the tab list.
    for (TControl* c : std::initializer_list<TControl*>{l, x, y, z})
        c->SetParent(&form);
    EXPECT_EQ(form.TabList(), (std::vector<TWinControl*>{x, y, z})); // creation order
    // Set out of sequence on purpose: z 0, y 1 and x 2 must give z, y, x.
    z->SetTabOrder(0);
    x->SetTabOrder(2);
    y->SetTabOrder(1);
    EXPECT_EQ(form.TabList(), (std::vector<TWinControl*>{z, y, x}));
    form.Show();
    EXPECT_EQ(form.FirstFocusable(), z);
    z->Hide();
    // The hidden z keeps its first place in the order but is passed over for the next control, y.
    EXPECT_EQ(form.FirstFocusable(), y);
}

} // namespace
