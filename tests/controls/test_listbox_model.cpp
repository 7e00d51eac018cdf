// The list box as data: items with their data, the current item, the selection, sorting,
// and the list box messages.

#include "controls/Forms.h"
#include "controls/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>

namespace {

// Drives list boxes through their items, current item, selection, sorting and messages, and checks
// that state stays with an item when its row changes. Items are therefore mostly recognised by
// text or data: each car carries 100 plus its place in this list, so sorted "Audi" still has 101.
// The later tests add whole batches, and the last compares a list box that grew batch by batch
// with one filtered afresh. In MultiSelect mode setting the current item selects nothing, so the
// order of SetItemIndex and SetMultiSelect matters throughout.
const std::vector<AnsiString> kCars = {"BMW",      "Audi",    "Mercedes",    "Volvo",   "Renault",
                                       "Chrysler", "Ferrari", "Lamborghini", "Porsche", "VW",
                                       "Peugoet",  "Opel",    "Rolls Royce", "Bentley", "Wiesmann",
                                       "TVR",      "Audi TT"};

// Each car's data is its place in kCars, plus 100.
void FillCars(TListBox& lb) {
    for (size_t i = 0; i < kCars.size(); ++i)
        lb.Items()->AddData(kCars[i], static_cast<TItemData>(100 + i));
}

struct IndexCase {
    const char* proves;
    int set;
    int expected;
};
// Names the case in test listings.
[[maybe_unused]] void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.proves;
}

// Runs once for each row of the table: the first and last item, none, and indexes outside on both
// sides.
class ItemIndexRules : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ItemIndexRules, OutsideTheItemsLeavesNone) {
    TListBox lb(nullptr);
    lb.Items()->SetTexts({"a", "b", "c"});
    // Makes an item current first, so that an expected -1 proves it was cleared and not merely
    // never set.
    lb.SetItemIndex(1);
    lb.SetItemIndex(GetParam().set);
    EXPECT_EQ(lb.ItemIndex(), GetParam().expected);
    EXPECT_EQ(lb.SelCount(), GetParam().expected >= 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ItemIndexRules,
                         ::testing::Values(IndexCase{"First", 0, 0}, IndexCase{"Last", 2, 2},
                                           IndexCase{"None", -1, -1},
                                           IndexCase{"PastTheEnd", 3, -1},
                                           IndexCase{"FarBelow", -7, -1}),
                         [](const auto& p) { return std::string(p.param.proves); });

TEST(ListBoxModel, SortedOrdersCaseInsensitiveStableAndKeepsEachItemsState) {
    TListBox lb(nullptr);
    FillCars(lb);
    // Added last, so a stable sort must leave it behind "Audi", which compares equal when case is
    // ignored.
    lb.Items()->AddData("audi", 999); // equal key to "Audi": stays after it
    lb.SetItemIndex(2);               // "Mercedes"
    lb.SetSorted(true);
    const std::vector<AnsiString> sorted = {
        "Audi",    "audi",        "Audi TT",  "Bentley", "BMW",     "Chrysler",
        "Ferrari", "Lamborghini", "Mercedes", "Opel",    "Peugoet", "Porsche",
        "Renault", "Rolls Royce", "TVR",      "Volvo",   "VW",      "Wiesmann"};
    EXPECT_EQ(lb.Items()->Texts(), sorted);
    EXPECT_EQ(lb.Items()->Strings(lb.ItemIndex()), "Mercedes");
    for (int i = 0; i < lb.Items()->Count(); ++i) {
        const AnsiString& s = lb.Items()->Strings(i);
        // The place in kCars gives the data to expect, 100 + at. "audi" is not in that list, so it
        // is checked against 999 instead.
        const auto at = std::find(kCars.begin(), kCars.end(), s) - kCars.begin();
        EXPECT_EQ(lb.Items()->Data(i), s == "audi" ? 999 : 100 + at) << s;
    }
    // AddData returns the row the item got: seven items from "Audi" to "Ferrari" come before
    // "Jaguar". "Mercedes" moves from row 8 to 9 and must stay current.
    EXPECT_EQ(lb.Items()->AddData("Jaguar", 7), 7); // new items go to their sorted place
    EXPECT_EQ(lb.Items()->Strings(lb.ItemIndex()), "Mercedes");
}

TEST(ListBoxModel, InsertAndDeleteMoveTheCurrentItemWithItsEntry) {
    TListBox lb(nullptr);
    lb.Items()->SetTexts({"a", "b", "c"});
    lb.SetItemIndex(1);
    lb.Items()->Insert(0, "z");
    EXPECT_EQ(lb.ItemIndex(), 2);
    lb.Items()->Delete(0);
    EXPECT_EQ(lb.ItemIndex(), 1);
    // Deleting the current item leaves none; the item that moves into its row does not become
    // current.
    lb.Items()->Delete(1);
    EXPECT_EQ(lb.ItemIndex(), -1);
    // Gives Clear a current item to remove, since the deletion above left none.
    lb.SetItemIndex(0);
    lb.Items()->Clear();
    EXPECT_EQ(lb.ItemIndex(), -1);
}

// A change one row before, at, or one row after the current item ("c", row 2 of a..e): the
// current item stays the same item, and a new item is neither current nor selected; deleting
// the current item leaves none.
struct AroundCase {
    const char* proves;
    bool multiSelect;
    // Changes the items through the TStrings interface, as other code holding Items() would.
    std::function<void(TStrings&)> change;
    int current; // -1: none
};
[[maybe_unused]] void PrintTo(const AroundCase& c, std::ostream* os) {
    *os << c.proves;
}

class ChangeAroundTheCurrentItem : public ::testing::TestWithParam<AroundCase> {};

TEST_P(ChangeAroundTheCurrentItem, KeepsThatItemCurrent) {
    const AroundCase& c = GetParam();
    TListBox lb(nullptr);
    lb.Items()->SetTexts({"a", "b", "c", "d", "e"});
    lb.SetItemIndex(2);
    // Must come after SetItemIndex. In MultiSelect mode that call would move only the focus and
    // leave SelCount at 0.
    lb.SetMultiSelect(c.multiSelect); // the current item is selected too
    c.change(*lb.Items());
    EXPECT_EQ(lb.ItemIndex(), c.current);
    if (c.current >= 0) {
        EXPECT_EQ(lb.Items()->Strings(c.current), "c");
    }
    EXPECT_EQ(lb.SelCount(), c.current >= 0 ? 1 : 0);
    // Goes through every row, so a new item that took over the selection at the old row is caught
    // too.
    for (int i = 0; i < lb.Items()->Count(); ++i)
        EXPECT_EQ(lb.Selected(i), i == c.current) << "row " << i;
}

// Inserting at row 2 puts the new item there and pushes "c" to row 3, while inserting at row 3
// leaves it at 2. These are the two sides where an off-by-one comparison would show.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeAroundTheCurrentItem,
    ::testing::Values(
        AroundCase{"InsertBefore", false, [](TStrings& s) { s.Insert(1, "new"); }, 3},
        AroundCase{"InsertAtItsRow", false, [](TStrings& s) { s.Insert(2, "new"); }, 3},
        AroundCase{"InsertAtItsRowMultiSelect", true, [](TStrings& s) { s.Insert(2, "new"); }, 3},
        AroundCase{"InsertAfter", false, [](TStrings& s) { s.Insert(3, "new"); }, 2},
        AroundCase{"InsertAfterMultiSelect", true, [](TStrings& s) { s.Insert(3, "new"); }, 2},
        AroundCase{"DeleteJustBefore", false, [](TStrings& s) { s.Delete(1); }, 1},
        AroundCase{"DeleteJustBeforeMultiSelect", true, [](TStrings& s) { s.Delete(1); }, 1},
        AroundCase{"DeleteIt", false, [](TStrings& s) { s.Delete(2); }, -1},
        AroundCase{"DeleteJustAfter", false, [](TStrings& s) { s.Delete(3); }, 2}),
    [](const auto& p) { return std::string(p.param.proves); });

TEST(ListBoxModel, MultiSelectKeepsSelectionApartFromTheCurrentItem) {
    TListBox lb(nullptr);
    lb.Items()->SetTexts({"a", "b", "c", "d"});
    // Set while selection is still single, so "b" is both current and selected when the mode
    // changes.
    lb.SetItemIndex(1);
    lb.SetMultiSelect(true);
    EXPECT_TRUE(lb.Selected(1)); // the current item stays selected
    lb.SetSelected(3, true);
    lb.SetItemIndex(0); // moves the focus only
    EXPECT_EQ(lb.SelCount(), 2);
    EXPECT_FALSE(lb.Selected(0));
    // Shifts the selected rows 1 and 3 to 2 and 4, and the current "a" from 0 to 1.
    lb.Items()->Insert(0, "z");
    EXPECT_EQ(lb.SelCount(), 2);
    EXPECT_TRUE(lb.Selected(2) && lb.Selected(4));
    // Row 4 is the selected "d"; its selection goes with it and only "b" is left.
    lb.Items()->Delete(4);
    EXPECT_EQ(lb.SelCount(), 1);
    lb.ClearSelection();
    EXPECT_EQ(lb.SelCount(), 0);
    // ClearSelection left "a" current, so back in single selection it counts as selected again.
    lb.SetMultiSelect(false);
    EXPECT_EQ(lb.SelCount(), 1); // single selection: the current item
    EXPECT_TRUE(lb.Selected(lb.ItemIndex()));
}

TEST(ListBoxModel, SingleSelectionIsTheCurrentItem) {
    TListBox lb(nullptr);
    lb.Items()->SetTexts({"a", "b", "c"});
    lb.SetSelected(2, true);
    EXPECT_EQ(lb.ItemIndex(), 2);
    // In single selection, deselecting clears the current item only when it is that very item.
    lb.SetSelected(1, false); // not the current item: nothing changes
    EXPECT_EQ(lb.ItemIndex(), 2);
    lb.SetSelected(2, false);
    EXPECT_EQ(lb.ItemIndex(), -1);
}

TEST(ListBoxModel, IndexErrorsCarryThePlatformsMessage) {
    TListBox lb(nullptr);
    lb.Items()->Add("only");
    try {
        (void)lb.Items()->Strings(-1);
        FAIL() << "no error";
    } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
    // With one item, 1 is the first index past the end. The items report EStringListError, while
    // the list box's own Selected and SetSelected are expected to throw EListError.
    EXPECT_THROW((void)lb.Items()->Data(1), EStringListError);
    EXPECT_THROW((void)lb.Selected(1), EListError);
    EXPECT_THROW(lb.SetSelected(-1, true), EListError);
}

TEST(ListBoxModel, ListBoxMessagesAnswerFromTheItems) {
    TListBox lb(nullptr);
    FillCars(lb);
    lb.SetSorted(true);
    const HWND h = lb.Handle();
    EXPECT_EQ(SendMessage(h, LB_GETCOUNT, 0, 0), 17);
    // Row 0 after sorting is "Audi", second in kCars, hence 100 + 1.
    EXPECT_EQ(SendMessage(h, LB_GETITEMDATA, 0, 0), 101); // "Audi"
    EXPECT_EQ(SendMessage(h, LB_GETITEMDATA, 17, 0), LB_ERR);
    // As an unsigned WPARAM, -1 becomes the largest value; it must be refused like any index past
    // the end.
    EXPECT_EQ(SendMessage(h, LB_GETITEMDATA, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessage(h, LB_SETCURSEL, 4, 0), 4);
    EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 4);
    // Selection is single here, so the row just made current reports itself selected.
    EXPECT_EQ(SendMessage(h, LB_GETSEL, 4, 0), 1);
    // The value travels in the signed LPARAM, so a negative number must come back unchanged.
    EXPECT_EQ(SendMessage(h, LB_SETITEMDATA, 4, -5), 0);
    EXPECT_EQ(lb.Items()->Data(4), -5);
}

TEST(ListBoxModel, ChangesFromCodeRaiseNoNotification) {
    TListBox lb(nullptr);
    int clicks = 0;
    // Stands in for a form with an event handler: TNotifyEvent binds an object and one of its
    // methods, and the count goes out through the pointer.
    struct TCounter : TObject {
        int* n;
        void Hit(TObject*) { ++*n; }
    } counter;
    counter.n = &clicks;
    lb.OnClick = TNotifyEvent(&counter, &TCounter::Hit);
    lb.Items()->SetTexts({"a", "b"});
    lb.SetItemIndex(1);
    lb.SetMultiSelect(true);
    lb.SetSelected(0, true);
    lb.SetSorted(true);
    EXPECT_EQ(clicks, 0);
    // Shows that the handler is really connected; without this the zero above would prove nothing.
    lb.UserClick();
    EXPECT_EQ(clicks, 1);
}

} // namespace

namespace {

// Takes the cars from "from" up to but not including "to", with the same data FillCars gives them.
// The caller owns the batch; used as *CarBatch(...) in a call, it lives until that statement ends.
std::unique_ptr<TStringList> CarBatch(size_t from, size_t to) {
    auto batch = std::make_unique<TStringList>();
    for (size_t i = from; i < to; ++i)
        batch->AddData(kCars[i], static_cast<TItemData>(100 + i));
    return batch;
}

TEST(ListBoxModel, AppendedBatchesKeepTheCurrentItemAndTheSelection) {
    TListBox lb(nullptr);
    lb.SetMultiSelect(true);
    lb.Items()->AddStrings(*CarBatch(0, 5));
    // With MultiSelect on this moves only the focus, so SelCount below is 1, for row 1 alone.
    lb.SetItemIndex(3);
    lb.SetSelected(1, true);
    lb.Items()->AddStrings(*CarBatch(5, kCars.size()));
    EXPECT_EQ(lb.Items()->Count(), static_cast<int>(kCars.size()));
    EXPECT_EQ(lb.ItemIndex(), 3);
    EXPECT_EQ(lb.SelCount(), 1);
    EXPECT_TRUE(lb.Selected(1));
    EXPECT_EQ(lb.Items()->Data(16), 116);
}

TEST(ListBoxModel, SortedBatchesKeepTheCurrentAndSelectedItemsNotTheirRows) {
    TListBox lb(nullptr);
    // Sorting is on before the first batch, so both batches must be merged into place rather than
    // appended.
    lb.SetSorted(true);
    lb.SetMultiSelect(true);
    lb.Items()->AddStrings(*CarBatch(0, 6)); // BMW Audi Mercedes Volvo Renault Chrysler
    // Looked up after the merge: "Volvo" is at row 5 of the first six cars and at row 14 once all
    // 17 are in.
    const int volvo = lb.Items()->IndexOf("Volvo");
    lb.SetItemIndex(volvo);
    lb.SetSelected(lb.Items()->IndexOf("Audi"), true);
    lb.Items()->AddStrings(*CarBatch(6, kCars.size()));
    EXPECT_EQ(lb.Items()->Strings(lb.ItemIndex()), "Volvo");
    EXPECT_EQ(lb.SelCount(), 1);
    EXPECT_TRUE(lb.Selected(lb.Items()->IndexOf("Audi")));
    EXPECT_EQ(lb.Items()->Strings(0), "Audi");
    EXPECT_EQ(lb.Items()->Strings(16), "Wiesmann");
}

} // namespace

namespace {

struct PlacedBatchCase {
    const char* name;
    bool multiSelect;
    // Empty means no filter, so the view is the whole list.
    const char* filter;
};
[[maybe_unused]] void PrintTo(const PlacedBatchCase& c, std::ostream* os) {
    *os << c.name;
}
class SortedBatchesPlaced : public ::testing::TestWithParam<PlacedBatchCase> {};

// Random batches merged into a sorted list box: after each, the current item and the selected
// items are the same items (by their values), and the filtered view is the one a fresh filter
// gives.
TEST_P(SortedBatchesPlaced, TheCurrentItemTheSelectionAndTheViewFollowTheirItems) {
    const PlacedBatchCase& c = GetParam();
    // The fixed seed makes a failure repeat from run to run.
    std::mt19937 random(5);
    auto word = [&] {
        // One letter from a to f, repeated one to four times, gives only 24 different words.
        // Hundreds of items therefore share texts, and equal neighbours are where a merge could
        // mix up two items.
        return std::string(1 + random() % 4, static_cast<char>('a' + random() % 6));
    };
    TListBox lb(nullptr);
    lb.SetSorted(true);
    lb.SetMultiSelect(c.multiSelect);
    lb.SetFilter(c.filter);
    // Goes on counting across batches, so each item's data is unique and identifies it where its
    // text cannot.
    TItemData next = 0;
    auto batch = [&](int n) {
        auto b = std::make_unique<TStringList>();
        for (int k = 0; k < n; ++k)
            b->AddData(word(), next++);
        return b;
    };
    lb.Items()->AddStrings(*batch(200));
    ASSERT_GT(lb.ViewCount(), 10);
    // Taken from the middle of the view, because setting a hidden item current would leave none.
    // From there, later batches can insert rows on both sides of it.
    lb.SetItemIndex(lb.ViewItem(lb.ViewCount() / 2));
    std::set<TItemData> selected;
    // Does not run in single selection, where SetSelected would move the current item. A row may
    // be drawn twice, which the set absorbs, and may be hidden, since hidden items keep their
    // selection.
    for (int k = 0; c.multiSelect && k < 20; ++k) {
        const int i = static_cast<int>(random() % 200);
        lb.SetSelected(i, true);
        selected.insert(lb.Items()->Data(i));
    }
    const TItemData current = lb.Items()->Data(lb.ItemIndex());
    // Mixes single items with batches close to the list's own size, so small and large merges are
    // both tried. Checks run after each, which shows the step at which state was lost.
    for (const int n : {1, 7, 3, 150, 1, 40}) {
        lb.Items()->AddStrings(*batch(n));
        // Stops here if the current item was lost, since Data(-1) on the next line would throw.
        ASSERT_GE(lb.ItemIndex(), 0);
        EXPECT_EQ(lb.Items()->Data(lb.ItemIndex()), current);
        std::set<TItemData> now;
        // Scans all items, not the view, to include selected items the filter hides. In single
        // selection both sets stay empty and SelCount must be 1.
        for (int i = 0; c.multiSelect && i < lb.Items()->Count(); ++i)
            if (lb.Selected(i)) now.insert(lb.Items()->Data(i));
        EXPECT_EQ(now, selected);
        EXPECT_EQ(lb.SelCount(), c.multiSelect ? static_cast<int>(selected.size()) : 1);
        TListBox fresh(nullptr);
        // Filtered in one pass over the finished items, this box gives the expected view, against
        // which the view kept up through the merges is compared row by row.
        fresh.Items()->Assign(*lb.Items());
        fresh.SetFilter(c.filter);
        // Must hold before the loop, which uses the same positions in both views.
        ASSERT_EQ(lb.ViewCount(), fresh.ViewCount());
        for (int k = 0; k < lb.ViewCount(); ++k)
            ASSERT_EQ(lb.ViewItem(k), fresh.ViewItem(k)) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SortedBatchesPlaced,
                         ::testing::Values(PlacedBatchCase{"SingleUnfiltered", false, ""},
                                           PlacedBatchCase{"MultiUnfiltered", true, ""},
                                           PlacedBatchCase{"SingleFiltered", false, "a"},
                                           PlacedBatchCase{"MultiFiltered", true, "b"}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
