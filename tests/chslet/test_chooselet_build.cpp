// Building the selection window from the chooser's properties.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include "controls/WinApi.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Order matters here: the tests expect BMW at 0 and Volvo at 3, and use positions in this list as
// item data. Mixed capitals and the pair Audi and Audi TT give the sorting test its harder cases.
const std::vector<AnsiString> kCars = {"BMW",      "Audi",    "Mercedes",    "Volvo",   "Renault",
                                       "Chrysler", "Ferrari", "Lamborghini", "Porsche", "VW",
                                       "Peugoet",  "Opel",    "Rolls Royce", "Bentley", "Wiesmann",
                                       "TVR",      "Audi TT"};

using Host = ChooserHost;

struct FrameRow {
    const char* name;
    bool toolWindow, sizeable;
    TFormBorderStyle style;
    // The frame takes 8 pixels of the width and 27 of the height, leaving 272 x 243. A tool
    // window's frame takes 24 of the height, leaving 246.
    int clientWidth, clientHeight; // of the default 280 x 270
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const FrameRow& r, std::ostream* os) {
    *os << r.name;
}

class BuildFrame : public testing::TestWithParam<FrameRow> {};

TEST_P(BuildFrame, BorderStyleFromToolWindowAndSizeable) {
    const FrameRow& row = GetParam();
    Host h;
    h.chooser->SetToolWindow(row.toolWindow);
    h.chooser->SetSizeable(row.sizeable);
    TSelectForm& f = h.Build();
    EXPECT_EQ(f.BorderStyle(), row.style);
    EXPECT_EQ(f.Width(), 280);
    EXPECT_EQ(f.Height(), 270);
    EXPECT_EQ(f.ClientWidth(), row.clientWidth);
    EXPECT_EQ(f.ClientHeight(), row.clientHeight);
    // The form's numbers come from its model, so the Qt widget is measured too. It must have the
    // client size, not the outer 280 x 270.
    EXPECT_EQ(WidgetOf(&f)->size(), QSize(row.clientWidth, row.clientHeight))
        << "the real window's client area is the form's";
}

// All four combinations of the two flags. Sizeable changes the border style but not the client
// size; only ToolWindow changes that.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildFrame,
    testing::Values(FrameRow{"Fixed", false, false, bsSingle, 272, 243},
                    FrameRow{"Sizeable", false, true, bsSizeable, 272, 243},
                    FrameRow{"ToolWindow", true, false, bsToolWindow, 272, 246},
                    FrameRow{"SizeableToolWindow", true, true, bsSizeToolWin, 272, 246}),
    [](const testing::TestParamInfo<FrameRow>& i) { return i.param.name; });

TEST(Build, Positions) {
    struct Row {
        TDialogPosition position;
        TPosition expected;
    };
    for (const Row& row : {Row{fposCenter, poScreenCenter}, Row{fposAbsolute, poDesigned},
                           Row{fposDefault, poDefaultPosOnly}}) {
        Host h;
        h.chooser->SetDialogPosition(row.position);
        // Set for every row, although only fposAbsolute is expected to place the form at these
        // coordinates.
        h.chooser->SetTopPosition(100);
        h.chooser->SetLeftPosition(50);
        TSelectForm& f = h.Build();
        EXPECT_EQ(f.Position(), row.expected);
        if (row.position == fposAbsolute) {
            EXPECT_EQ(f.Top(), 100);
            EXPECT_EQ(f.Left(), 50);
        }
    }
}

// A chooser that belongs to a host program's window centres over that window; its other
// positions are as for any owner.
TEST(Build, PositionsUnderAHostWindow) {
    // The smallest host that will do: it reports no shown frame. The choice of position must
    // therefore follow from the kind of owner, without a host window on screen.
    struct THost : THostWindow {
        THost() : THostWindow(nullptr) {}
        std::optional<TRect> ShownFrame() const override { return std::nullopt; }
    } host;
    for (TDialogPosition p : {fposCenter, fposAbsolute, fposDefault}) {
        auto* chooser = new TChooselet(&host);
        chooser->SetDialogPosition(p);
        chooser->BuildForm();
        // Only fposCenter differs from the case of an ordinary owner: it gives poOwnerFormCenter
        // where that one gives poScreenCenter.
        EXPECT_EQ(chooser->FormInstance()->Position(), p == fposCenter     ? poOwnerFormCenter
                                                       : p == fposAbsolute ? poDesigned
                                                                           : poDefaultPosOnly);
        EXPECT_EQ(chooser->FormInstance()->Owner(), &host);
    }
}

TEST(Build, SizeAndCopiedFields) {
    Host h;
    h.chooser->SetWidth(200);
    h.chooser->SetAcceptDblClick(true);
    h.chooser->SetButtonPosition(bpRight);
    TSelectForm& f = h.Build();
    // Only the width was set, so the height keeps its default of 270. The size as built is also
    // the smallest the user can drag the window to.
    EXPECT_EQ(f.Width(), 200);
    EXPECT_EQ(f.Height(), 270);
    EXPECT_EQ(f.MinTrackWidth, 200);
    EXPECT_EQ(f.MinTrackHeight, 270);
    EXPECT_TRUE(f.CloseOnDblClick);
    EXPECT_EQ(f.ButtonLayout, bpRight);
    EXPECT_EQ(f.Chooser.Get(), h.chooser);
    // The form belongs to the chooser's owner, not to the chooser, which it refers to through its
    // Chooser field.
    EXPECT_EQ(f.Owner(), &h.owner);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(h.chooser->BuildCount(), 1);
}

TEST(Build, CaptionsAndDescriptionValues) {
    Host h;
    h.chooser->SetCaption("Select your car");
    h.chooser->SetTitle("Pick one");
    h.chooser->SetOkCaption("Yes");
    h.chooser->SetShowTitle(true);
    TSelectForm& f = h.Build();
    EXPECT_EQ(f.Caption(), "Select your car");
    EXPECT_EQ(f.okbtn->Caption(), "Yes");
    // Only the OK caption was changed, so Cancel must keep its default text.
    EXPECT_EQ(f.cancelbtn->Caption(), "Cancel");
    EXPECT_EQ(f.title->Caption(), "Pick one");
    EXPECT_TRUE(f.title->Visible());
    EXPECT_EQ(f.title->Left(), 8);
    EXPECT_EQ(f.title->Top(), 8);
    EXPECT_EQ(f.title->Height(), 13);
    EXPECT_EQ(f.SelectList->Left(), 8);
    // The title starts at 8 and is 13 high, so it ends at 21, and a gap of 3 puts the list at 24.
    EXPECT_EQ(f.SelectList->Top(), 24);
    EXPECT_EQ(f.SelectList->ItemHeight(), 13);
    EXPECT_TRUE(f.okbtn->Default());
    EXPECT_TRUE(f.cancelbtn->Cancel());
    // OK is the default button but carries no modal result, so a click on it does not end a modal
    // run through this property alone.
    EXPECT_EQ(f.okbtn->ModalResult(), 0);
    EXPECT_EQ(f.PixelsPerInch(), 96);
    // A negative height measures the characters without the internal leading. At 96 pixels per
    // inch, 11 pixels are about 8 points.
    EXPECT_EQ(f.Font()->Height(), -11);
}

struct LayoutRow {
    const char* name;
    TButtonPosition layout;
    bool showTitle;
    int listTop, listWidth, listHeight;
    int cancelLeft = 0, cancelTop = 0, okLeft = 0, okTop = 0; // ignored when the buttons are hidden
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const LayoutRow& r, std::ostream* os) {
    *os << r.name;
}

class BuildLayout : public testing::TestWithParam<LayoutRow> {};

TEST_P(BuildLayout, ListAndButtonsOnTheBuiltForm) {
    const LayoutRow& r = GetParam();
    Host h;
    h.chooser->SetButtonPosition(r.layout);
    h.chooser->SetShowTitle(r.showTitle);
    TSelectForm& f = h.Build();
    EXPECT_EQ(f.title->Visible(), r.showTitle);
    EXPECT_EQ(f.SelectList->Left(), 8);
    EXPECT_EQ(f.SelectList->Top(), r.listTop);
    EXPECT_EQ(f.SelectList->Width(), r.listWidth);
    EXPECT_EQ(f.SelectList->Height(), r.listHeight);
    // The bpNone rows leave the button coordinates at zero, which are not expected positions, so
    // they are compared only when the buttons show.
    const bool hidden = r.layout == bpNone;
    EXPECT_EQ(f.okbtn->Visible(), !hidden);
    EXPECT_EQ(f.cancelbtn->Visible(), !hidden);
    if (!hidden) {
        EXPECT_EQ(f.cancelbtn->Left(), r.cancelLeft);
        EXPECT_EQ(f.cancelbtn->Top(), r.cancelTop);
        EXPECT_EQ(f.okbtn->Left(), r.okLeft);
        EXPECT_EQ(f.okbtn->Top(), r.okTop);
    }
    // Building has already applied the layout once. An implementation that moved controls relative
    // to where they stand would shift or shrink the list on this second call, so positions must
    // come out the same however often it runs.
    const TRect before = f.SelectList->BoundsRect();
    f.ApplyButtonLayout();
    EXPECT_EQ(f.SelectList->BoundsRect(), before) << "a second application changes nothing";
}

// The client area is 272 x 243. With buttons below, the list is 272 - 2 * 8 = 256 wide and ends at
// 24 + 178 = 202, 8 above the buttons at 210. With buttons at the right it ends at 8 + 173 = 181,
// 8 before their left edge at 189. Hiding the title raises the top from 24 to 7 and adds 17 to the
// height, so the bottom edge stays put.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildLayout,
    testing::Values(LayoutRow{"BottomTitleShown", bpBottom, true, 24, 256, 178, 189, 210, 106, 210},
                    LayoutRow{"RightTitleShown", bpRight, true, 24, 173, 211, 189, 177, 189, 210},
                    LayoutRow{"NoneTitleShown", bpNone, true, 24, 256, 203},
                    LayoutRow{"BottomTitleHidden", bpBottom, false, 7, 256, 195, 189, 210, 106,
                              210},
                    LayoutRow{"RightTitleHidden", bpRight, false, 7, 173, 228, 189, 177, 189, 210},
                    LayoutRow{"NoneTitleHidden", bpNone, false, 7, 256, 220}),
    [](const testing::TestParamInfo<LayoutRow>& i) { return i.param.name; });

TEST(Build, ItemsAndTheItemStartedOn) {
    struct Row {
        const char* name;
        int items;
        bool sort;
        int itemIndex;
        // A stored index of -1 starts on the first item as shown, which sorting can change from
        // BMW to Audi. An empty list has nothing to start on and gives -1. An index past the end,
        // such as 12 with ten items, also gives -1 and is not moved to the last item.
        int expectedIndex;
        const char* expectedText;
    };
    const Row rows[] = {
        {"FirstInStoredOrder", 17, false, -1, 0, "BMW"},
        {"FirstAfterSorting", 17, true, -1, 0, "Audi"},
        {"FourthOfTen", 10, false, 3, 3, "Volvo"},
        {"OneItemOnly", 1, false, -1, 0, "BMW"},
        {"EmptyListSelectsNothing", 0, false, -1, -1, ""},
        {"IndexBeyondTheItems", 10, false, 12, -1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Host h;
        for (int i = 0; i < row.items; ++i)
            h.chooser->PickItems()->AddData(kCars[size_t(i)], i + 100);
        h.chooser->SetSort(row.sort);
        h.chooser->SetItemIndex(row.itemIndex);
        TSelectForm& f = h.Build();
        // A wrong count stops the test here, before an item is read by index from a list that may
        // be too short.
        ASSERT_EQ(f.SelectList->Items()->Count(), row.items);
        EXPECT_EQ(f.SelectList->ItemIndex(), row.expectedIndex);
        if (row.expectedIndex >= 0) {
            EXPECT_EQ(f.SelectList->Items()->Strings(row.expectedIndex), row.expectedText);
        }
    }
}

TEST(Build, SortedItemsKeepTheirData) {
    Host h;
    for (size_t i = 0; i < kCars.size(); ++i)
        h.chooser->PickItems()->AddData(kCars[i], TItemData(i));
    h.chooser->SetSort(true);
    TSelectForm& f = h.Build();
    std::vector<AnsiString> shown = f.SelectList->Items()->Texts();
    // The order ignores case: Bentley comes before BMW and Volvo before VW, where a comparison of
    // character codes would put the capitals M and W first. A text that is the start of another,
    // as Audi is of Audi TT, comes first.
    EXPECT_EQ(shown, (std::vector<AnsiString>{"Audi", "Audi TT", "Bentley", "BMW", "Chrysler",
                                              "Ferrari", "Lamborghini", "Mercedes", "Opel",
                                              "Peugoet", "Porsche", "Renault", "Rolls Royce", "TVR",
                                              "Volvo", "VW", "Wiesmann"}));
    for (int i = 0; i < f.SelectList->Items()->Count(); ++i) {
        // Asks the list by window message, so this checks the data as the list control reports it.
        // For row 0, which shows Audi, the answer must be 1, because kCars[1] is Audi.
        const LRESULT data = SendMessage(f.SelectList->Handle(), LB_GETITEMDATA, WPARAM(i), 0);
        EXPECT_EQ(kCars[size_t(data)], shown[size_t(i)]);
    }
}

TEST(Build, SecondBuildChangesNothing) {
    Host h;
    h.chooser->SetCaption("first");
    TSelectForm& f = h.Build();
    // Changes made after the first build must not reach the existing window. It keeps the caption
    // "first" and its empty list, and the second BuildForm returns without making another form.
    h.chooser->SetCaption("second");
    h.chooser->PickItems()->Add("late");
    h.chooser->BuildForm();
    EXPECT_EQ(h.chooser->FormInstance(), &f);
    EXPECT_EQ(h.chooser->BuildCount(), 1);
    EXPECT_EQ(f.Caption(), "first");
    EXPECT_EQ(f.SelectList->Items()->Count(), 0);
    EXPECT_EQ(h.owner.ComponentCount(), 2) << "the chooser and one window";
}

TEST(Build, DesigningChooserGivesTheWindowToTheApplication) {
    Host h;
    h.chooser->SetDesigning(true);
    TSelectForm& f = h.Build();
    // Outside design mode the form belongs to the chooser's owner. Here that owner must not
    // receive it, so the window does not appear among the components being designed.
    EXPECT_EQ(f.Owner(), Application);
    // The test's owner does not own this form, so the window is given up through the chooser.
    h.chooser->Hide();
    EXPECT_EQ(h.chooser->FormInstance(), nullptr);
}

TEST(Build, ChooserWithoutOwnerBuildsAWindowWithoutOwner) {
    // Lives on the stack, as there is no owner to hold it.
    TChooselet chooser(nullptr);
    chooser.BuildForm();
    EXPECT_EQ(chooser.FormInstance()->Owner(), nullptr);
    // The form has no owner either, so the chooser gives it up here, before it goes out of scope.
    chooser.Hide();
}

} // namespace
