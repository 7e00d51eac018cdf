// The list box's filtered view as data: which items it shows, where the current item goes,
// the user's actions in positions of the view, and changes of the items while it filters.

#include "classes/Filer.h"
#include "controls/Forms.h"
#include "controls/Published.h"
#include "controls/WinApi.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// "ap" shows apple (0), grape (3) and papaya (4).
const std::vector<AnsiString> kFruit = {"apple", "banana", "cherry", "grape", "papaya", "kiwi"};

// Collects item indexes in view order, so a ranked view shows its ranking here.
std::vector<int> View(const TListBox& lb) {
    std::vector<int> items;
    for (int k = 0; k < lb.ViewCount(); ++k)
        items.push_back(lb.ViewItem(k));
    return items;
}

// Gives texts instead of indexes, for tests in which insertions, deletions or sorting shift the
// indexes.
std::vector<AnsiString> ViewTexts(const TListBox& lb) {
    std::vector<AnsiString> texts;
    for (int k = 0; k < lb.ViewCount(); ++k)
        texts.push_back(lb.Items()->Strings(lb.ViewItem(k)));
    return texts;
}

class ListBoxFilter : public ::testing::Test {
protected:
    ListBoxFilter() { lb.Items()->SetTexts(kFruit); }
    TListBox lb{nullptr};
};

TEST_F(ListBoxFilter, ShowsTheMatchingItemsInOrderAndKeepsTheWholeList) {
    EXPECT_EQ(lb.ViewCount(), 6);
    lb.SetFilter("AP");
    EXPECT_EQ(lb.Filter(), "AP");
    EXPECT_EQ(View(lb), (std::vector<int>{0, 3, 4}));
    // ViewPosition is the inverse of ViewItem: item 3 is second in {0, 3, 4}. A hidden item and an
    // index past the items both give -1.
    EXPECT_EQ(lb.ViewPosition(3), 1);
    EXPECT_EQ(lb.ViewPosition(1), -1);
    EXPECT_EQ(lb.ViewPosition(6), -1);
    EXPECT_EQ(lb.Items()->Count(), 6);
    // The message counts the whole list, not the three items shown.
    EXPECT_EQ(lb.Perform(LB_GETCOUNT), 6);
    // Each word must occur: apple and grape hold "ap" but no "ya".
    lb.SetFilter("ap ya");
    EXPECT_EQ(View(lb), (std::vector<int>{4}));
    // A filter of blanks has no words, so it hides nothing.
    lb.SetFilter(" ");
    EXPECT_EQ(View(lb), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ListBoxFilter, APositionOutsideTheViewIsRefused) {
    lb.SetFilter("ap");
    // Three items are shown, so positions 0 to 2 are valid and these are the nearest ones outside.
    for (int position : {-1, 3}) {
        try {
            lb.ViewItem(position);
            // Records the failure without leaving the test, so the second position is still tried.
            ADD_FAILURE() << "no exception for " << position;
        } catch (const EListError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "List index out of bounds (" + std::to_string(position) + ")");
        }
    }
}

struct CurrentCase {
    const char* name;
    int current;
    std::vector<const char*> filters; // set in turn
    int expected;
};
[[maybe_unused]] void PrintTo(const CurrentCase& c, std::ostream* os) {
    *os << c.name;
}

// ListBoxFilter is a Test already, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class CurrentItemUnderFilter : public ListBoxFilter,
                               public ::testing::WithParamInterface<CurrentCase> {};

TEST_P(CurrentItemUnderFilter, IsAShownItemOrNone) {
    // Both selection modes must follow the same rule. Each gets a new box, so nothing carries over
    // from the first pass.
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "MultiSelect" : "single selection");
        TListBox box(nullptr);
        box.Items()->SetTexts(kFruit);
        box.SetMultiSelect(multi);
        box.SetItemIndex(GetParam().current);
        for (const char* f : GetParam().filters)
            box.SetFilter(f);
        EXPECT_EQ(box.ItemIndex(), GetParam().expected);
    }
}

// In ClearingTheFilterKeepsIt, banana (1) is hidden by "ap" and apple (0) becomes current; "ya"
// hides apple and leaves papaya (4), which stays current when the filter is cleared. In
// NarrowingMovesItOn, "apa" occurs in papaya alone, so the current item goes from 0 to 4.
INSTANTIATE_TEST_SUITE_P(Table, CurrentItemUnderFilter,
                         ::testing::Values(CurrentCase{"ShownStays", 3, {"ap"}, 3},
                                           CurrentCase{"HiddenMovesToTheFirstShown", 1, {"ap"}, 0},
                                           CurrentCase{"NothingShownLeavesNone", 3, {"zz"}, -1},
                                           CurrentCase{"NoneStaysNone", -1, {"ap"}, -1},
                                           CurrentCase{
                                               "ClearingTheFilterKeepsIt", 1, {"ap", "ya", ""}, 4},
                                           CurrentCase{"NarrowingMovesItOn", 0, {"ap", "apa"}, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ListBoxFilter, SettingAHiddenItemCurrentLeavesNone) {
    lb.SetFilter("ap");
    lb.SetItemIndex(4);
    EXPECT_EQ(lb.ItemIndex(), 4);
    // Item 1 is hidden. The former current item is not kept, and no shown neighbour takes over.
    lb.SetItemIndex(1);
    EXPECT_EQ(lb.ItemIndex(), -1);
    EXPECT_EQ(lb.SelCount(), 0);
    EXPECT_EQ(lb.Perform(LB_SETCURSEL, 3), 3);
    // The message takes item indexes, not view positions: 2 would be a valid position but is the
    // hidden cherry. The refused call also clears the current item set just before.
    EXPECT_EQ(lb.Perform(LB_SETCURSEL, 2), LB_ERR);
    EXPECT_EQ(lb.ItemIndex(), -1);
}

TEST_F(ListBoxFilter, TheUsersActionsComeInPositionsOfTheView) {
    lb.SetFilter("ap");
    // Position 2 of the view {0, 3, 4} is item 4.
    lb.UserSetCurrent(2);
    EXPECT_EQ(lb.ItemIndex(), 4);
    lb.UserSetCurrent(3); // past the view
    EXPECT_EQ(lb.ItemIndex(), -1);
    // No item is current at this point, so the selection starts empty and the counts below hold
    // only what is selected next.
    lb.SetMultiSelect(true);
    // The range includes both ends: positions 0 and 1 are items 0 and 3. Selected, in contrast,
    // takes item indexes.
    lb.UserSetSelected(0, 1, true);
    EXPECT_TRUE(lb.Selected(0));
    EXPECT_TRUE(lb.Selected(3));
    EXPECT_FALSE(lb.Selected(4));
    lb.SetFilter("an");
    lb.UserSetSelected(0, 5, true); // clipped to the view: banana only
    EXPECT_TRUE(lb.Selected(1));
    EXPECT_EQ(lb.SelCount(), 3); // hidden items keep their selection
    lb.SetFilter("");
    for (int i : {0, 1, 3})
        EXPECT_TRUE(lb.Selected(i)) << i;
    EXPECT_EQ(lb.SelCount(), 3);
}

TEST_F(ListBoxFilter, ItemsChangedWhileFilteringShowAsTheFilterSays) {
    lb.SetFilter("ap");
    lb.SetItemIndex(3); // grape
    lb.Items()->Add("soap");
    lb.Items()->Add("lime");
    lb.Items()->Insert(0, "Apex");
    EXPECT_EQ(ViewTexts(lb), (std::vector<AnsiString>{"Apex", "apple", "grape", "papaya", "soap"}));
    EXPECT_EQ(lb.ItemIndex(), 4); // grape moved down with the insertion
    // The items are now Apex, banana, cherry, grape, papaya, kiwi, soap, lime, which makes grape
    // index 3 and kiwi index 5 in the calls below.
    lb.Items()->Delete(1);        // apple
    EXPECT_EQ(ViewTexts(lb), (std::vector<AnsiString>{"Apex", "grape", "papaya", "soap"}));
    lb.Items()->SetStrings(3, "grope"); // the current item no longer matches
    EXPECT_EQ(lb.ItemIndex(), 0);       // the first shown: Apex
    EXPECT_EQ(ViewTexts(lb), (std::vector<AnsiString>{"Apex", "papaya", "soap"}));
    // A newly matching item appears at its place in the list, between papaya and soap, not at the
    // end of the view.
    lb.Items()->SetStrings(5, "kiwi ap"); // kiwi now matches
    EXPECT_EQ(ViewTexts(lb), (std::vector<AnsiString>{"Apex", "papaya", "kiwi ap", "soap"}));
}

TEST_F(ListBoxFilter, SortingWhileFilteringShowsTheSortedMatches) {
    lb.Items()->Add("Apricot");
    lb.SetFilter("ap");
    lb.SetItemIndex(4); // papaya
    lb.SetSorted(true);
    EXPECT_EQ(ViewTexts(lb), (std::vector<AnsiString>{"apple", "Apricot", "grape", "papaya"}));
    // Sorting moves papaya from index 4 to 6, so the text is compared rather than the index.
    EXPECT_EQ(lb.Items()->Strings(lb.ItemIndex()), "papaya");
    lb.Clear();
    EXPECT_EQ(lb.ViewCount(), 0);
    EXPECT_EQ(lb.ItemIndex(), -1);
}

// The match options change the view at once, from a filter already typed.
TEST(ListBoxMatchOptions, ChangeTheViewOfTheTypedFilter) {
    TListBox lb(nullptr);
    // The literals are split because "c" is a hex digit and would otherwise be read as part of the
    // escape before it.
    lb.Items()->SetTexts({"\xc3\x89"
                          "cole",
                          "ecole", "ECOLE",
                          "une \xc3\xa9"
                          "cole",
                          "x"});
    lb.SetFilter("\xc3\xa9"
                 "cole");
    // Case is ignored beyond ASCII too, so the capital É of item 0 matches, while plain "e" does
    // not yet.
    EXPECT_EQ(View(lb), (std::vector<int>{0, 3}));
    lb.SetIgnoreAccents(true);
    EXPECT_EQ(View(lb), (std::vector<int>{0, 1, 2, 3}));
    lb.SetFilter("Ecole");
    // The capital in "Ecole" makes the comparison case-sensitive. Accents are still ignored, so
    // only "École" has a capital E followed by small letters.
    lb.SetSmartCase(true);
    EXPECT_EQ(View(lb), (std::vector<int>{0}));
    // This mode takes the letters as typed although IgnoreAccents is still on, so "Ecole" no
    // longer finds "École". It still finds parts of an item, as "cole" shows next.
    lb.SetMatchMode(mmExact);
    EXPECT_EQ(View(lb), (std::vector<int>{}));
    lb.SetFilter("cole");
    EXPECT_EQ(View(lb), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(lb.ItemIndex(), -1);
    // Offsets count bytes: "une " takes 0 to 3 and "é" takes 4 and 5, so "cole" is 6 to 10.
    EXPECT_EQ(lb.FilterSpans(3), (std::vector<TMatchSpan>{{6, 10}}));
    EXPECT_EQ(lb.FilterSpans(2), (std::vector<TMatchSpan>{})); // hidden
}

// Fuzzy: the view is ranked, best first, and follows items added while it is shown; the
// current item stays the same item.
TEST(ListBoxMatchModes, FuzzyRanksAndFollowsAddedItems) {
    TListBox lb(nullptr);
    lb.Items()->SetTexts({"aap", "nooty", "mies", "noot"});
    lb.SetMatchMode(mmFuzzy);
    lb.SetFilter("nt");
    EXPECT_EQ(View(lb), (std::vector<int>{3, 1})); // equal alignments: the shorter first
    lb.SetItemIndex(1);
    lb.Items()->Add("nt-x");    // consecutive letters: first
    lb.Items()->Insert(0, "x"); // hidden, shifts every row
    // The items are now x, aap, nooty, mies, noot, nt-x. The current nooty went from index 1 to 2
    // and ranks last.
    EXPECT_EQ(View(lb), (std::vector<int>{5, 4, 2}));
    EXPECT_EQ(lb.ItemIndex(), 2);
    EXPECT_EQ(lb.ViewPosition(2), 2);
    // The letters of a fuzzy match need not be adjacent, so "n" and "t" of nooty come as two
    // spans.
    EXPECT_EQ(lb.FilterSpans(2), (std::vector<TMatchSpan>{{0, 1}, {3, 4}}));
    lb.SetFilter("nty");
    EXPECT_EQ(View(lb), (std::vector<int>{2}));
}

// A regular expression that does not compile shows nothing and says why.
TEST(ListBoxMatchModes, ABadRegularExpressionShowsNothingAndSaysWhy) {
    TListBox lb(nullptr);
    lb.Items()->SetTexts({"noot", "no(ot"});
    lb.SetMatchMode(mmRegex);
    lb.SetFilter("no(ot");
    EXPECT_EQ(lb.ViewCount(), 0);
    // Offset 5 is the end of the five-character pattern, where the parenthesis is still open.
    EXPECT_EQ(lb.FilterInvalid(), "missing closing parenthesis at offset 5");
    lb.SetFilter("^noot$");
    EXPECT_EQ(View(lb), (std::vector<int>{0}));
    EXPECT_EQ(lb.FilterInvalid(), "");
    lb.SetMatchMode(mmGlob);
    // In a glob "(" is an ordinary character. "no(ot" matches although "ot" follows, so the
    // pattern need not reach the item's end.
    lb.SetFilter("n*(");
    EXPECT_EQ(View(lb), (std::vector<int>{1}));
    EXPECT_EQ(lb.FilterInvalid(), "");
}

// The three properties are stored only when they differ from their defaults, and read back.
TEST(ListBoxMatchOptions, AreStoredOnlyWhenNotDefault) {
    TComponent owner(nullptr);
    auto* lb = new TListBox(&owner);
    lb->SetName("List");
    const AnsiString plain = WriteComponent(owner);
    for (const char* absent : {"MatchMode", "SmartCase", "IgnoreAccents"})
        EXPECT_EQ(plain.find(absent), AnsiString::npos) << absent << " in\n" << plain;
    lb->SetMatchMode(mmExact);
    lb->SetSmartCase(true);
    lb->SetIgnoreAccents(true);
    const AnsiString text = WriteComponent(*lb);
    // The line breaks and indentation pin whole property lines, and the first text also pins that
    // ItemHeight follows directly.
    for (const char* present : {"\n  IgnoreAccents = True\n  ItemHeight",
                                "\n  MatchMode = mmExact\n", "\n  SmartCase = True\n"})
        EXPECT_NE(text.find(present), AnsiString::npos) << present << " not in\n" << text;
    RegisterControlClasses();
    TComponent again(nullptr);
    auto* copy = dynamic_cast<TListBox*>(ReadNewComponent(text, &again));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->MatchMode(), mmExact);
    EXPECT_TRUE(copy->SmartCase());
    EXPECT_TRUE(copy->IgnoreAccents());
    // Writing the copy again must give the same text, which also catches a difference in
    // properties not checked above.
    EXPECT_EQ(WriteComponent(*copy), text);
}

} // namespace

namespace {

// The matched parts come only with HighlightMatches and follow the filter; "no match" only
// while the filter hides every item of a list that has some.
TEST_F(ListBoxFilter, MatchedPartsAndNoMatchFollowTheFilter) {
    lb.SetFilter("ap");
    EXPECT_TRUE(lb.MatchRanges(4).empty()) << "off by default";
    lb.SetHighlightMatches(true);
    // "ap" starts at offset 1 of papaya. FilterSpans would give {1, 3} for it, so the two pair
    // types are not interchangeable.
    EXPECT_EQ(lb.MatchRanges(4), (std::vector<TMatchRange>{{1, 2}})) << "papaya";
    EXPECT_TRUE(lb.MatchRanges(1).empty()) << "banana holds no ap";
    // Indexes outside the items give no ranges instead of an exception, unlike ViewItem.
    EXPECT_TRUE(lb.MatchRanges(-1).empty());
    EXPECT_TRUE(lb.MatchRanges(6).empty());
    lb.SetFilter("");
    EXPECT_TRUE(lb.MatchRanges(4).empty()) << "no words, nothing matched";

    lb.SetFilter("zz");
    EXPECT_FALSE(lb.ShowsNoMatch()) << "no text, nothing shown";
    lb.SetNoMatchText("No match");
    EXPECT_TRUE(lb.ShowsNoMatch());
    // "zzz" matches the filter, so the view is no longer empty and the text goes away.
    lb.Items()->Add("zzz");
    EXPECT_FALSE(lb.ShowsNoMatch());
    lb.Clear();
    EXPECT_FALSE(lb.ShowsNoMatch()) << "an empty list is not a filter's doing";
}

} // namespace
