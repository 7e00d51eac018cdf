// A host that streams items into a chooser's window: items added while the window is up, the
// status text of the title line, word of the first paint, and the state a streaming loop reads.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Modal.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include "rtl/Exceptions.h"

#include <QLabel>
#include <QTest>

#include <memory>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Items with the data 2000, 2001, ...
std::unique_ptr<TStringList> Batch(const std::vector<AnsiString>& texts) {
    auto batch = std::make_unique<TStringList>();
    for (size_t i = 0; i < texts.size(); ++i)
        batch->AddData(texts[i], TItemData(2000 + i));
    return batch;
}

struct AddRow {
    const char* name;
    bool sorted;
    std::vector<AnsiString> shown, added;
    int clicked; // the row the user makes current before the items come (-1: none)
    QStringList rows;
    QString current; // the current row's text afterwards
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const AddRow& r, std::ostream* os) {
    *os << r.name;
}

class AddItemsToAShownWindow : public WindowTest, public testing::WithParamInterface<AddRow> {};

// The new items join the list where they belong, and the row the user is on stays current.
TEST_P(AddItemsToAShownWindow, RowsAndTheCurrentRow) {
    const AddRow& row = GetParam();
    ChooserHost h(row.shown);
    h.chooser->SetSort(row.sorted);
    TSelectForm& f = h.Shown();
    QAbstractItemView* view = ChooserList(WidgetOf(&f));
    if (row.clicked >= 0) ClickRow(view, row.clicked);
    const auto batch = Batch(row.added);
    h.chooser->AddItems(*batch, 0, batch->Count());
    Pump();
    EXPECT_EQ(RowsShown(view), row.rows);
    ASSERT_GE(CurrentRow(view), 0);
    EXPECT_EQ(RowsShown(view).at(CurrentRow(view)), row.current);
    EXPECT_EQ(h.chooser->PickItems()->Count(), static_cast<int>(row.shown.size()))
        << "the window's list takes them, not PickItems";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddItemsToAShownWindow,
    testing::Values(
        AddRow{"AppendedUnsorted",
               false,
               {"Volvo", "Audi"},
               {"BMW", "Opel"},
               1,
               {"Volvo", "Audi", "BMW", "Opel"},
               "Audi"},
        // Fewer than a quarter of the list are merged in; more make the list sort again.
        AddRow{"FewMergedIntoSortedPlaces",
               true,
               {"a", "c", "e", "g", "i"},
               {"d"},
               3,
               {"a", "c", "d", "e", "g", "i"},
               "g"},
        AddRow{"ManySortedWithTheList",
               true,
               {"Volvo", "Audi"},
               {"BMW", "Opel", "Alfa"},
               1,
               {"Alfa", "Audi", "BMW", "Opel", "Volvo"},
               "Volvo"},
        AddRow{"AnEmptyListStartsOnItsFirstRow", true, {}, {"b", "a"}, -1, {"a", "b"}, "a"},
        AddRow{"AnEmptyUnsortedListToo", false, {}, {"b", "a"}, -1, {"b", "a"}, "b"}),
    [](const testing::TestParamInfo<AddRow>& i) { return i.param.name; });

class StreamedItems : public WindowTest {};

// A sorted whole that begins with the window's rows (its sorted start, sent ahead of it) becomes
// the list without a copy of its entries, and the row the user is on stays current; a sorted
// batch merges in as it is.
TEST_F(StreamedItems, ASortedWholeAfterItsStartKeepsTheCurrentRow) {
    const auto all = Batch({"pear", "Apple", "fig", "banana", "Cherry", "date"});
    TStringList start;
    start.AssignSortedStart(*all, 3);
    all->SetSorted(true);
    ChooserHost h(std::vector<AnsiString>{});
    h.chooser->SetSort(true);
    h.chooser->AddItems(start, 0, start.Count());
    TSelectForm& f = h.Shown();
    QAbstractItemView* view = ChooserList(WidgetOf(&f));
    EXPECT_EQ(RowsShown(view), (QStringList{"Apple", "banana", "Cherry"}));
    ClickRow(view, 1);
    h.chooser->AddItems(*all, 3, 3);
    Pump();
    EXPECT_EQ(RowsShown(view), (QStringList{"Apple", "banana", "Cherry", "date", "fig", "pear"}));
    ASSERT_GE(CurrentRow(view), 0);
    EXPECT_EQ(RowsShown(view).at(CurrentRow(view)), "banana");
    EXPECT_EQ(f.SelectList->Items()->StringView(5).data(), all->StringView(5).data());
    EXPECT_EQ(f.SelectList->Items()->Data(5), TItemData(2000));

    const auto more = Batch({"Elder", "apple"});
    more->SetSorted(true);
    h.chooser->AddItems(*more, 0, more->Count());
    Pump();
    EXPECT_EQ(RowsShown(view),
              (QStringList{"Apple", "apple", "banana", "Cherry", "date", "Elder", "fig", "pear"}));
    EXPECT_EQ(RowsShown(view).at(CurrentRow(view)), "banana");
}

// A choice among streamed items names them as any other: text, data, position.
TEST_F(StreamedItems, ModalRunChoosesAStreamedItem) {
    ChooserHost h({"Volvo"});
    const auto batch = Batch({"Audi", "BMW"});
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        h.chooser->AddItems(*batch, 1, 1); // "BMW" alone
        Pump();
        ClickItem(*f.SelectList, 1);
        EXPECT_EQ(h.chooser->ItemDataAt(1), 2001);
        ClickOn(*f.okbtn);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(h.chooser->SelectedItem(), "BMW");
    EXPECT_EQ(h.chooser->ItemData(), 2001);
}

TEST_F(StreamedItems, WithoutAWindowTheyJoinPickItemsForTheNextBuild) {
    ChooserHost h({"Volvo"});
    const auto batch = Batch({"Audi", "BMW", "Opel"});
    h.chooser->AddItems(*batch, 1, 2);
    ASSERT_EQ(h.chooser->PickItems()->Count(), 3);
    EXPECT_EQ(h.chooser->ItemDataAt(2), 2002) << "PickItems answers without a window";
    TSelectForm& f = h.Shown();
    EXPECT_EQ(RowsShown(ChooserList(WidgetOf(&f))), QStringList({"Volvo", "BMW", "Opel"}));
}

// A range outside the source is refused before anything changes, sorted or not.
TEST_F(StreamedItems, ARangeOutsideTheSourceAddsNone) {
    for (const bool sorted : {false, true}) {
        ChooserHost h({"b", "a"});
        h.chooser->SetSort(sorted);
        TSelectForm& f = h.Shown();
        const auto batch = Batch({"c", "d"});
        for (const auto& [first, count, bad] : {std::tuple{3, 0, 3}, {-1, 1, -1}, {1, 2, 3}}) {
            try {
                h.chooser->AddItems(*batch, first, count);
                ADD_FAILURE() << "no error for " << first << ", " << count;
            } catch (const EStringListError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "List index out of bounds (" + std::to_string(bad) + ")");
            }
        }
        EXPECT_EQ(f.SelectList->Items()->Count(), 2);
        EXPECT_EQ(f.SelectList->Sorted(), sorted);
        EXPECT_THROW(h.chooser->ItemDataAt(2), EStringListError);
    }
}

TEST_F(StreamedItems, StatusTextOnTheTitleLine) {
    ChooserHost h({"Volvo"});
    h.chooser->SetTitle("Cars");
    h.chooser->SetShowTitle(true);
    h.chooser->SetStatusText("Reading\xE2\x80\xA6 1 item");
    TSelectForm& f = h.Shown();
    auto* label = qobject_cast<QLabel*>(WidgetOf(f.title));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8("Reading\xE2\x80\xA6 1 item"))
        << "the build shows it";
    h.chooser->SetStatusText("2 items");
    EXPECT_EQ(label->text(), "2 items") << "a built window shows it at once";
    EXPECT_EQ(h.chooser->Title(), "Cars");
    h.chooser->SetStatusText("");
    EXPECT_EQ(label->text(), "Cars");
}

// Once for each window, after it was painted; Sender is the chooser.
TEST_F(StreamedItems, FirstPaintIsToldOncePerWindow) {
    ChooserHost h({"Volvo"});
    std::vector<TObject*> senders;
    h.chooser->SetOnFirstPaint(TNotifyEvent([&](TObject* s) { senders.push_back(s); }));
    h.Build();
    Pump();
    EXPECT_TRUE(senders.empty()) << "a window not yet shown has not been painted";
    TSelectForm& f = h.Shown();
    QTest::qWait(50);
    Pump();
    EXPECT_EQ(senders, std::vector<TObject*>{h.chooser});
    WidgetOf(&f)->repaint();
    Pump();
    EXPECT_EQ(senders.size(), 1U) << "later paints are not the first";
    h.chooser->Hide();
    h.Shown();
    QTest::qWait(50);
    Pump();
    EXPECT_EQ(senders.size(), 2U) << "a new window is painted for the first time again";
    h.chooser->Hide();
}

// What a streaming host's loop reads: whether a modal run goes on, whether the window is up.
TEST_F(StreamedItems, RunningAndShowing) {
    ChooserHost h({"Volvo"});
    EXPECT_FALSE(h.chooser->Running());
    EXPECT_FALSE(h.chooser->Showing());
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        EXPECT_TRUE(h.chooser->Running());
        EXPECT_TRUE(h.chooser->Showing());
        ClickOn(*f.cancelbtn);
    });
    EXPECT_FALSE(h.chooser->Running());
    TSelectForm& f = h.Shown();
    EXPECT_FALSE(h.chooser->Running()) << "a modeless window is no run";
    EXPECT_TRUE(h.chooser->Showing());
    CloseWindow(f);
    EXPECT_FALSE(h.chooser->Showing()) << "closed by the user: hidden";
    EXPECT_NE(h.chooser->FormInstance(), nullptr);
    h.chooser->Hide();
    EXPECT_FALSE(h.chooser->Showing());
}

} // namespace
