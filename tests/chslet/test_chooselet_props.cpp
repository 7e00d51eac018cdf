// The chooser as data: defaults, write rules, item copies and storing in descriptions.
#include "Chslet/Chslet.h"
#include "classes/Filer.h"

#include <gtest/gtest.h>

namespace {

// These defaults show in every description and every first build, so a change here also changes
// the expected text of ChooseletDescription below.
TEST(ChooseletDefaults, ChooserCreatedInCode) {
    TChooselet c(nullptr);
    EXPECT_EQ(c.PickItems()->Count(), 0);
    // -1 means that no item is chosen; 0 would already name the first item.
    EXPECT_EQ(c.ItemIndex(), -1);
    EXPECT_EQ(c.SelectedItem(), "");
    EXPECT_EQ(c.SelectedItems()->Count(), 0);
    EXPECT_EQ(c.ItemData(), 0);
    EXPECT_EQ(c.Width(), 280);
    EXPECT_EQ(c.Height(), 270);
    EXPECT_EQ(c.CancelCaption(), "Cancel");
    EXPECT_EQ(c.OkCaption(), "OK");
    EXPECT_EQ(c.Caption(), "");
    EXPECT_EQ(c.Title(), "");
    // The flags share one check, so a failure here does not say which of them was on.
    for (bool flag :
         {c.MultiSel(), c.AcceptDblClick(), c.Sort(), c.ShowTitle(), c.Sizeable(), c.ToolWindow()})
        EXPECT_FALSE(flag);
    EXPECT_EQ(c.ButtonPosition(), bpBottom);
    EXPECT_EQ(c.DialogPosition(), fposCenter);
    EXPECT_EQ(c.TopPosition(), 0);
    EXPECT_EQ(c.LeftPosition(), 0);
    // An event with no handler assigned tests as false.
    EXPECT_FALSE(c.OnClickItem());
    EXPECT_FALSE(c.OnDblClickItem());
    EXPECT_FALSE(c.ShowFilter());
    EXPECT_FALSE(c.EnterActivates());
    EXPECT_EQ(c.FilterText(), "");
    // The constructor makes no window. One comes into being with BuildForm, Show or Execute.
    EXPECT_EQ(c.FormInstance(), nullptr);
    EXPECT_EQ(c.BuildCount(), 0);
    // Checked while compiling: an enum that grows past one byte stops the build instead of failing
    // a test.
    static_assert(sizeof(TButtonPosition) == 1 && sizeof(TDialogPosition) == 1);
}

// One write over a stored size of 300: stored equals value when the write is taken, and stays 300
// when it is refused.
struct SizeWrite {
    int value;
    int stored; // starting from 300
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const SizeWrite& r, std::ostream* os) {
    *os << "write " << r.value << ", stores " << r.stored;
}

class ChooseletSizeRule : public testing::TestWithParam<SizeWrite> {};

TEST_P(ChooseletSizeRule, WidthAndHeightStoreOnlyValuesAbove180) {
    TChooselet c(nullptr);
    // 300 is above the limit and differs from both defaults, 280 and 270. A refused write
    // therefore shows as 300 and cannot be mistaken for a fall back to the default.
    c.SetWidth(300);
    c.SetHeight(300);
    c.SetWidth(GetParam().value);
    c.SetHeight(GetParam().value);
    EXPECT_EQ(c.Width(), GetParam().stored);
    EXPECT_EQ(c.Height(), GetParam().stored);
}

// The rows sit on both sides of the limit (180 is refused, 181 is stored) and at both ends of int.
// The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseletSizeRule,
    testing::Values(SizeWrite{181, 181}, SizeWrite{180, 300}, SizeWrite{0, 300}, SizeWrite{-5, 300},
                    SizeWrite{-2147483647 - 1, 300}, SizeWrite{2147483647, 2147483647}),
    [](const testing::TestParamInfo<SizeWrite>& i) {
        // Test names may not hold a minus sign, so the sign becomes a word: -5 gives WriteMinus5
        // and 181 gives Write181.
        const int v = i.param.value;
        // The value is widened before its sign is turned, since the smallest int has no positive
        // counterpart in int and negating it there would overflow.
        return (v < 0 ? "WriteMinus" : "Write") + std::to_string(v < 0 ? -int64_t(v) : v);
    });

TEST(ChooseletPickItems, CopiesStringsWithValuesAndIgnoresNull) {
    TChooselet c(nullptr);
    // An item must be present first, or a null write that emptied the list would go unnoticed.
    c.PickItems()->Add("kept");
    c.SetPickItems(nullptr);
    ASSERT_EQ(c.PickItems()->Count(), 1);

    TStringList host;
    int marker = 0;
    // The address is only compared, not used as an object, so an int can stand behind the TObject
    // pointer.
    host.AddObject("a", reinterpret_cast<TObject*>(&marker)); // a whole 64-bit pointer
    host.AddData("b", 7);
    c.SetPickItems(&host);
    // Comparing all texts also shows that the write replaces the list: "kept" from above is gone,
    // not joined by "a" and "b".
    EXPECT_EQ(c.PickItems()->Texts(), host.Texts());
    EXPECT_EQ(c.PickItems()->Objects(0), reinterpret_cast<TObject*>(&marker));
    EXPECT_EQ(c.PickItems()->Data(1), 7);
    // Both lists are changed after the copy, one by adding and one by deleting. The host ends with
    // a, b and later, the chooser with b alone.
    host.Add("later");
    c.PickItems()->Delete(0);
    EXPECT_EQ(host.Count(), 3) << "the lists are not linked";
    EXPECT_EQ(c.PickItems()->Count(), 1);
}

TEST(ChooseletDescription, WrittenInDeclaredOrderWithTheStoringRules) {
    TComponent owner(nullptr);
    owner.SetName("Host");
    // The chooser belongs to its owner, which deletes it, so the test does not.
    auto* c = new TChooselet(&owner);
    c->SetName("Chooselet1");
    // Writing the owner nests the chooser inside the owner's block, which is where the leading
    // spaces of the expected text come from.
    const AnsiString text = WriteComponent(owner);
    // The raw string is compared character by character, indentation included. Values equal to
    // their defaults are listed as well, such as Width = 280, while the empty PickItems and
    // Caption have no line.
    const char* expected = R"(  object Chooselet1: TChooselet
    MultiSel = False
    AcceptDblClick = False
    Sort = False
    ShowTitle = False
    ButtonPosition = bpBottom
    Width = 280
    Height = 270
    TopPosition = 0
    LeftPosition = 0
    DialogPosition = fposCenter
    CancelCaption = 'Cancel'
    OkCaption = 'OK'
    Sizeable = False
    ToolWindow = False
    Left = 0
    Top = 0
  end
)";
    EXPECT_NE(text.find(expected), AnsiString::npos) << text;
    // The line break and four spaces tie the search to the start of a property line; a bare "Title
    // = " would also be found inside "ShowTitle = ".
    EXPECT_EQ(text.find("\n    Title = "), AnsiString::npos);
}

// The two switches beyond the classic set are stored only when on, after ToolWindow; the text
// a run starts its filter line with is not published.
TEST(ChooseletDescription, ShowFilterAndEnterActivatesAreStoredOnlyWhenTrue) {
    TComponent owner(nullptr);
    owner.SetName("Host");
    auto* c = new TChooselet(&owner);
    c->SetName("Chooselet1");
    // Set before the first write, so that its absence from the text proves something.
    c->SetFilterText("not stored");
    const AnsiString plain = WriteComponent(owner);
    for (const char* absent : {"ShowFilter", "EnterActivates", "not stored"})
        EXPECT_EQ(plain.find(absent), AnsiString::npos) << absent << " in\n" << plain;
    c->SetShowFilter(true);
    c->SetEnterActivates(true);
    const AnsiString text = WriteComponent(owner);
    // The search text starts with the ToolWindow line and runs without a gap, so it checks the
    // order and the adjacency as well as the values.
    EXPECT_NE(
        text.find("    ToolWindow = False\n    ShowFilter = True\n    EnterActivates = True\n"),
        AnsiString::npos)
        << text;
    TComponent again(nullptr);
    // Here the chooser is written alone, as the outermost object, and read into a new component
    // owned by another owner. The cast gives null if the text produced a different class.
    auto* copy = dynamic_cast<TChooselet*>(ReadNewComponent(WriteComponent(*c), &again));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ShowFilter());
    EXPECT_TRUE(copy->EnterActivates());
    // The copy starts with an empty filter text although the original held one, because the text
    // did not travel with the description.
    EXPECT_EQ(copy->FilterText(), "");
}

// AcceptTyped follows them, stored only when on; the typed result is no property.
TEST(ChooseletDescription, AcceptTypedIsStoredOnlyWhenTrue) {
    TComponent owner(nullptr);
    owner.SetName("Host");
    auto* c = new TChooselet(&owner);
    c->SetName("Chooselet1");
    EXPECT_FALSE(c->AcceptTyped());
    EXPECT_FALSE(c->TypedResult());
    EXPECT_EQ(WriteComponent(owner).find("AcceptTyped"), AnsiString::npos);
    // EnterActivates is switched on too, so that the search below can show AcceptTyped directly
    // after it.
    c->SetEnterActivates(true);
    c->SetAcceptTyped(true);
    const AnsiString text = WriteComponent(owner);
    EXPECT_NE(text.find("    EnterActivates = True\n    AcceptTyped = True\n"), AnsiString::npos)
        << text;
    EXPECT_EQ(text.find("TypedResult"), AnsiString::npos) << text;
    TComponent again(nullptr);
    auto* copy = dynamic_cast<TChooselet*>(ReadNewComponent(WriteComponent(*c), &again));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->AcceptTyped());
}

// How the filter line matches: stored only when not the default, after ShowFilter, and handed
// to the list box of each build.
TEST(ChooseletDescription, MatchOptionsAreStoredOnlyWhenNotDefault) {
    TComponent owner(nullptr);
    auto* c = new TChooselet(&owner);
    c->SetName("Chooselet1");
    EXPECT_EQ(c->MatchMode(), mmWords);
    EXPECT_FALSE(c->SmartCase());
    EXPECT_FALSE(c->IgnoreAccents());
    const AnsiString plain = WriteComponent(owner);
    for (const char* absent : {"MatchMode", "SmartCase", "IgnoreAccents"})
        EXPECT_EQ(plain.find(absent), AnsiString::npos) << absent << " in\n" << plain;
    c->SetShowFilter(true);
    c->SetMatchMode(mmExact);
    c->SetSmartCase(true);
    c->SetIgnoreAccents(true);
    // Written by itself, the chooser has its properties indented by two spaces, not by four as
    // when its owner is written.
    const AnsiString text = WriteComponent(*c);
    EXPECT_NE(text.find("  ShowFilter = True\n  MatchMode = mmExact\n  SmartCase = True\n"
                        "  IgnoreAccents = True\n"),
              AnsiString::npos)
        << text;
    TComponent again(nullptr);
    auto* copy = dynamic_cast<TChooselet*>(ReadNewComponent(text, &again));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->MatchMode(), mmExact);
    EXPECT_TRUE(copy->SmartCase());
    EXPECT_TRUE(copy->IgnoreAccents());
    // Writing the copy again must give the same text, which covers all the stored properties at
    // once, not just the three checked above.
    EXPECT_EQ(WriteComponent(*copy), text);
    // BuildForm makes the window without showing it, which is enough to see what the list box was
    // given.
    c->BuildForm();
    ASSERT_NE(c->FormInstance(), nullptr);
    const TListBox& list = *c->FormInstance()->SelectList;
    EXPECT_EQ(list.MatchMode(), mmExact);
    EXPECT_TRUE(list.SmartCase());
    EXPECT_TRUE(list.IgnoreAccents());
}

TEST(ChooseletDescription, ReadThroughTheWriteRules) {
    TComponent owner(nullptr);
    // The text mixes values that the setters take with one they refuse, because reading goes
    // through the same rules as writes from code.
    TComponent* c = ReadNewComponent(R"(object Chooselet1: TChooselet
  PickItems.Strings = (
    'BMW'
    'Audi')
  Caption = 'Select your car'
  Width = 150
  Height = 181
  ButtonPosition = bpRight
  DialogPosition = fposAbsolute
  Left = 176
  Top = 48
end
)",
                                     &owner);
    auto* ch = dynamic_cast<TChooselet*>(c);
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->Width(), 280) << "150 is refused";
    EXPECT_EQ(ch->Height(), 181);
    EXPECT_EQ(ch->PickItems()->Texts(), (std::vector<AnsiString>{"BMW", "Audi"}));
    EXPECT_EQ(ch->ButtonPosition(), bpRight);
    EXPECT_EQ(ch->DialogPosition(), fposAbsolute);
    // Left is where the component itself stands and comes back as DesignLeft. It is stored apart
    // from LeftPosition, which has a line of its own.
    EXPECT_EQ(ch->DesignLeft(), 176);

    TComponent again(nullptr);
    auto* copy = dynamic_cast<TChooselet*>(ReadNewComponent(WriteComponent(*ch), &again));
    ASSERT_NE(copy, nullptr);
    // The refused width is written as 280 from here on, so the two texts agree with each other but
    // not with the text read at the start.
    EXPECT_EQ(WriteComponent(*copy), WriteComponent(*ch));
}

// One case of ComputeButtonLayout: the measures that go in and the places expected back.
struct LayoutRow {
    const char* name;
    TButtonLayoutInput in;
    TButtonLayout out;
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const LayoutRow& r, std::ostream* os) {
    *os << r.name;
}

class ButtonLayoutRule : public testing::TestWithParam<LayoutRow> {};

TEST_P(ButtonLayoutRule, PlacesListAndButtons) {
    // With 272 by 243, the list at 24 and buttons 75 by 25 at the bottom, margins of 8 give a list
    // 272 - 16 = 256 wide and 243 - 24 - 25 - 16 = 178 high. Cancel stands at 272 - 75 - 8 = 189
    // and OK at 272 - 2 * 75 - 16 = 106, both at 243 - 25 - 8 = 210.
    const TButtonLayout got = ComputeButtonLayout(GetParam().in);
    const TButtonLayout& want = GetParam().out;
    // Places is false for a button position the function does not know; zero sizes and HideButtons
    // false are expected with it.
    EXPECT_EQ(got.Places, want.Places);
    // With the buttons at the right, the list gives up width instead of height: 272 - 75 - 24 =
    // 173 wide and 243 - 24 - 8 = 211 high.
    EXPECT_EQ(got.ListWidth, want.ListWidth);
    EXPECT_EQ(got.ListHeight, want.ListHeight);
    EXPECT_EQ(got.HideButtons, want.HideButtons);
    // Hidden buttons have no meaningful place, so the bpNone rows leave those four values out and
    // they are not compared.
    if (!want.HideButtons) {
        EXPECT_EQ(got.CancelLeft, want.CancelLeft);
        // At the right, Cancel stands above OK, and its Top takes its own height twice: 243 - 2 *
        // 25 - 16 = 177, or 147 for a height of 40.
        EXPECT_EQ(got.CancelTop, want.CancelTop);
        EXPECT_EQ(got.OkLeft, want.OkLeft);
        EXPECT_EQ(got.OkTop, want.OkTop);
    }
}

// {Places, ListWidth, ListHeight, HideButtons, CancelTop, CancelLeft, OkTop, OkLeft}
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonLayoutRule,
    testing::Values(
        LayoutRow{"BottomTitleShown",
                  {272, 243, 24, 75, 25, 25, bpBottom},
                  {true, 256, 178, false, 210, 189, 210, 106}},
        LayoutRow{"RightTitleShown",
                  {272, 243, 24, 75, 25, 25, bpRight},
                  {true, 173, 211, false, 177, 189, 210, 189}},
        LayoutRow{"NoneTitleShown", {272, 243, 24, 75, 25, 25, bpNone}, {true, 256, 203, true}},
        LayoutRow{"BottomTitleHidden",
                  {272, 243, 7, 75, 25, 25, bpBottom},
                  {true, 256, 195, false, 210, 189, 210, 106}},
        LayoutRow{"RightTitleHidden",
                  {272, 243, 7, 75, 25, 25, bpRight},
                  {true, 173, 228, false, 177, 189, 210, 189}},
        LayoutRow{"NoneTitleHidden", {272, 243, 7, 75, 25, 25, bpNone}, {true, 256, 220, true}},
        // The OK button's place comes from twice the cancel button's width; each button's
        // Top from its own height; the list's height from the cancel button's only.
        LayoutRow{"BottomNarrowCancel",
                  {272, 243, 24, 60, 25, 25, bpBottom},
                  {true, 256, 178, false, 210, 204, 210, 136}},
        LayoutRow{"BottomTallerOk",
                  {272, 243, 24, 75, 25, 40, bpBottom},
                  {true, 256, 178, false, 210, 189, 195, 106}},
        LayoutRow{"BottomTallerCancel",
                  {272, 243, 24, 75, 40, 25, bpBottom},
                  {true, 256, 163, false, 195, 189, 210, 106}},
        LayoutRow{"RightTallerCancel",
                  {272, 243, 24, 75, 40, 25, bpRight},
                  {true, 173, 211, false, 147, 189, 210, 189}},
        LayoutRow{"BottomTooNarrowGoesNegative",
                  {100, 243, 24, 75, 25, 25, bpBottom},
                  {true, 84, 178, false, 210, 17, 210, -66}},
        LayoutRow{
            "UnknownLayoutPlacesNothing", {272, 243, 24, 75, 25, 25, 3}, {false, 0, 0, false}}),
    [](const testing::TestParamInfo<LayoutRow>& i) { return i.param.name; });

} // namespace

// The columns' settings are stored only when set, and handed to the list of a built window.
TEST(ChooseletColumns, StoredOnlyWhenSetAndReadBack) {
    TComponent owner(nullptr);
    owner.SetName("Host");
    auto* c = new TChooselet(&owner);
    c->SetName("Chooselet1");
    const AnsiString plain = WriteComponent(owner);
    for (const char* absent : {"Columns", "FieldDelimiter", "ShownFields", "MatchFields"})
        EXPECT_EQ(plain.find(absent), AnsiString::npos) << absent << " in\n" << plain;
    c->Columns()->SetTexts({"Name", "Size"});
    // A character outside ASCII, so the delimiter has to survive storing as a whole code and not
    // as one byte.
    c->SetFieldDelimiter(0x2502);
    c->SetShownFields("2,3");
    c->SetMatchFields("2");
    // From here the writes are bad: a list with a trailing comma, one that is no number, and a
    // zero delimiter. They come after good values so that a setter which cleared or took them
    // would be seen.
    c->SetShownFields("2,");
    c->SetMatchFields("x");
    c->SetFieldDelimiter(0);
    TComponent again(nullptr);
    auto* copy = dynamic_cast<TChooselet*>(ReadNewComponent(WriteComponent(*c), &again));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Columns()->Texts(), (std::vector<AnsiString>{"Name", "Size"}));
    EXPECT_EQ(copy->FieldDelimiter(), 0x2502);
    EXPECT_EQ(copy->ShownFields(), "2,3") << "a bad list is ignored";
    EXPECT_EQ(copy->MatchFields(), "2");
    // The copy is built, not the original, so the settings are followed all the way from the
    // description into the list box.
    copy->BuildForm();
    const TListBox& list = *copy->FormInstance()->SelectList;
    EXPECT_EQ(list.Columns()->Texts(), copy->Columns()->Texts());
    EXPECT_EQ(list.FieldDelimiter(), 0x2502);
    EXPECT_EQ(list.ShownFields(), "2,3");
    EXPECT_EQ(list.MatchFields(), "2");
}

TEST(ChooseletColumns, FieldOfAWholeItem) {
    // Fields count from 1 and are split at tabs unless another delimiter is given. Asking past the
    // last one, here 4 of 3, gives an empty string.
    EXPECT_EQ(TChooselet::FieldOf("7\tBob\tstaff", 2), "Bob");
    EXPECT_EQ(TChooselet::FieldOf("7\tBob\tstaff", 4), "");
    EXPECT_EQ(TChooselet::FieldOf("a,b", 2, ','), "b");
}
