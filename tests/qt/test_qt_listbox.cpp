// The list box on a real QListView: notifications for the user's mouse and keys only, the
// selection modes, a style change that rebuilds the window, a million items, and bytes that
// are not UTF-8.

#include "controls/WinApi.h"
#include "support/Input.h"
#include "support/Modal.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include "qt/ListModel.h"
#include <QtTest/QTest>

#include <QAbstractItemView>
#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>

namespace {

// Drives a list box through its real view and compares three records of the outcome: the list's
// own index and selection, the view's current and selected rows, and the form's log of events.
// Input goes in as mouse and key events, while changes from code go through the list's methods and
// must leave the log empty. The fixtures derived from this one repeat the checks with a million
// rows, where positions come from row numbers, and with batches merged into a list on show.
class ListBoxPeer : public TestFormListTest {
protected:
    // Asks the list about each index in turn, so the rows come out ascending and can be compared
    // directly with those the view reports.
    std::vector<int> ModelSelectedRows() const {
        std::vector<int> rows;
        for (int i = 0; i < list->Items()->Count(); ++i)
            if (list->Selected(i)) rows.push_back(i);
        return rows;
    }
};

using Events = std::vector<std::string>;

TEST_F(ListBoxPeer, EveryClickOnAnItemNotifiesAlsoOnTheCurrentOne) {
    ClickItem(*list, 2);
    // The current item does not change here, so a notification tied to such a change would miss
    // this click.
    ClickItem(*list, 2);
    ClickItem(*list, 4);
    EXPECT_EQ(form->events, (Events{"click 2", "click 2", "click 4"}));
    EXPECT_EQ(list->ItemIndex(), 4);
    EXPECT_EQ(SelectedRows(view), (std::vector<int>{4}));
}

TEST_F(ListBoxPeer, ADoubleClickNotifiesAfterTheClickOfItsFirstPress) {
    DoubleClickItem(*list, 1);
    // The second press is logged as the double click alone, not as another click before it.
    EXPECT_EQ(form->events, (Events{"click 1", "dblclick 1"}));
}

TEST_F(ListBoxPeer, ADoubleClickBelowTheItemsStillNotifies) {
    list->Items()->Clear();
    // The list is empty, so the point lies on no row and the event carries the index -1.
    QTest::mouseDClick(WindowOf(*form), Qt::LeftButton, {}, PointIn(*list, QPoint(20, 100)));
    EXPECT_EQ(form->events, (Events{"dblclick -1"}));
}

struct KeyCase {
    const char* proves;
    int start;
    Qt::Key key;
    // The row expected afterwards, in the list and in the view alike.
    int current;
    bool notifies;
};
// Names the case in test listings.
[[maybe_unused]] void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.proves;
}

class ListBoxKeys : public ListBoxPeer, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListBoxKeys, EachMoveOfTheCurrentItemNotifiesOnce) {
    const KeyCase& c = GetParam();
    // Setting the index from code logs nothing, so what the log holds afterwards comes from the
    // key.
    list->SetItemIndex(c.start);
    list->SetFocus();
    KeyTo(*form, c.key);
    EXPECT_EQ(list->ItemIndex(), c.current);
    EXPECT_EQ(CurrentRow(view), c.current);
    EXPECT_EQ(form->events, c.notifies ? Events{"click " + std::to_string(c.current)} : Events{});
}

// The form has five items, so the last row is 4. PageDown from row 0 stops there because the list
// ends, and Down on row 4 leaves both the row and the log as they were.
INSTANTIATE_TEST_SUITE_P(Table, ListBoxKeys,
                         ::testing::Values(KeyCase{"Down", 1, Qt::Key_Down, 2, true},
                                           KeyCase{"Up", 1, Qt::Key_Up, 0, true},
                                           KeyCase{"End", 1, Qt::Key_End, 4, true},
                                           KeyCase{"Home", 3, Qt::Key_Home, 0, true},
                                           KeyCase{"PageDown", 0, Qt::Key_PageDown, 4, true},
                                           KeyCase{"TypedLetter", 0, Qt::Key_O, 3, true},
                                           KeyCase{"DownOnTheLastMovesNothing", 4, Qt::Key_Down, 4,
                                                   false}),
                         [](const auto& p) { return std::string(p.param.proves); });

TEST_F(ListBoxPeer, ChangesFromCodeReachTheViewAndNotifyNothing) {
    list->SetItemIndex(3);
    EXPECT_EQ(CurrentRow(view), 3);
    list->Items()->Insert(0, "Alfa Romeo");
    // The current item was row 3 and one row came in before it, so its index is now 4. Deleting
    // row 4 then removes the current item itself, which leaves none: -1.
    EXPECT_EQ(list->ItemIndex(), 4);
    EXPECT_EQ(CurrentRow(view), 4);
    list->Items()->Delete(4);
    EXPECT_EQ(CurrentRow(view), -1);
    list->SetMultiSelect(true);
    list->SetSelected(1, true);
    list->SetSelected(2, true);
    EXPECT_EQ(SelectedRows(view), (std::vector<int>{1, 2}));
    list->SetSorted(true);
    list->Items()->Add("Bentley");
    EXPECT_EQ(view->model()->rowCount(), 6);
    // Five items, one inserted, one deleted and one added make six; the sorted list puts the new
    // one at row 2, not at the end.
    EXPECT_EQ(view->model()->index(2, 0).data().toString(), QStringLiteral("Bentley"));
    // Sorting moves the selected items, so the two sides are compared with each other and not with
    // fixed rows.
    EXPECT_EQ(SelectedRows(view), ModelSelectedRows());
    // A Qt item view without a current index picks one when it gains the focus; that must not
    // reach the list.
    list->SetFocus(); // gaining the focus does not invent a current item
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_TRUE(form->events.empty());
}

// An item inserted at the current item's row comes before it: the view's current row moves on
// with its item, in both selection modes, and the new row is neither current nor selected.
TEST_F(ListBoxPeer, AnItemInsertedAtTheCurrentRowLeavesTheCurrentItemCurrent) {
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "multi-select" : "single");
        list->SetItemIndex(2);       // Ferrari
        list->SetMultiSelect(multi); // which is then selected too
        list->Items()->Insert(2, "Alfa Romeo");
        EXPECT_EQ(list->ItemIndex(), 3);
        EXPECT_EQ(CurrentRow(view), 3);
        EXPECT_EQ(view->currentIndex().data().toString(), QStringLiteral("Ferrari"));
        EXPECT_EQ(SelectedRows(view), (std::vector<int>{3}));
        EXPECT_EQ(SelectedRows(view), ModelSelectedRows());
        // Takes the inserted item out again, so the second pass starts from the same five items
        // with Ferrari at row 2.
        list->Items()->Delete(2);
    }
    EXPECT_TRUE(form->events.empty());
}

TEST_F(ListBoxPeer, ExtendedSelectionFollowsShiftAndCtrl) {
    list->SetMultiSelect(true);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    ClickItem(*list, 1);
    ClickItem(*list, 3, Qt::ShiftModifier);
    // The plain click set the anchor at row 1, and Shift extends from it to row 3. Ctrl on row 2
    // then takes just that row out, leaving 1 and 3.
    EXPECT_EQ(ModelSelectedRows(), (std::vector<int>{1, 2, 3}));
    ClickItem(*list, 2, Qt::ControlModifier);
    EXPECT_EQ(ModelSelectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(list->ItemIndex(), 2); // the item with the focus, selected or not
    KeyTo(*form, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list->ItemIndex(), 3);
    // After the Shift key the list and the view are held against each other, without naming the
    // rows.
    EXPECT_EQ(ModelSelectedRows(), SelectedRows(view));
    EXPECT_EQ(list->SelCount(), static_cast<int>(SelectedRows(view).size()));
    // Three clicks and one key, each logged once, whatever they did to the selection.
    EXPECT_EQ(form->events.size(), 4u);
}

TEST_F(ListBoxPeer, MultiSelectionWithoutExtendedTogglesEachClick) {
    list->SetMultiSelect(true);
    list->SetExtendedSelect(false);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::MultiSelection);
    ClickItem(*list, 0);
    ClickItem(*list, 2);
    ClickItem(*list, 0);
    // Row 0 was switched on and off again, row 2 only on. No modifier key is needed, and switching
    // off is logged as a click too.
    EXPECT_EQ(ModelSelectedRows(), (std::vector<int>{2}));
    EXPECT_EQ(form->events, (Events{"click 0", "click 2", "click 0"}));
}

TEST_F(ListBoxPeer, StayOnTopSwitchKeepsItemsCurrentItemAndSelection) {
    list->SetMultiSelect(true);
    ClickItem(*list, 1);
    ClickItem(*list, 3, Qt::ControlModifier);
    QWidget* window = WidgetOf(form.get());
    form->SetFormStyle(fsStayOnTop);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags change, so it has to be shown again after the switch.
    EXPECT_TRUE(window->isVisible());
    // `view` was obtained before the switch; a rebuilt control would have another address and
    // leave the fixture's pointer stale.
    EXPECT_EQ(WidgetOf(list), view); // the same controls
    EXPECT_EQ(view->model()->rowCount(), 5);
    EXPECT_EQ(CurrentRow(view), 3);
    EXPECT_EQ(SelectedRows(view), (std::vector<int>{1, 3}));
    form->SetFormStyle(fsStayOnTop); // the style it has: nothing happens
    EXPECT_EQ(ModelSelectedRows(), (std::vector<int>{1, 3}));
}

TEST_F(ListBoxPeer, AMillionItemsShowThroughTheAdapter) {
    std::vector<AnsiString> texts;
    texts.reserve(1000000);
    for (int i = 0; i < 1000000; ++i)
        texts.push_back("Item " + std::to_string(i));
    list->Items()->SetTexts(texts);
    auto* adapter = qobject_cast<QtListModel*>(view->model());
    // The cast gives null if the view's model is of another class, such as a proxy put between the
    // two.
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->rowCount(), 1000000);
    list->SetItemIndex(0);
    list->SetFocus();
    KeyTo(*form, Qt::Key_End);
    EXPECT_EQ(list->ItemIndex(), 999999);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
    // The rows are painted by the view; the few children are parts such as the viewport and scroll
    // bars, and their number must not grow with the items.
    EXPECT_LT(view->findChildren<QWidget*>().size(), 20); // no widget per item
    EXPECT_EQ(form->events, (Events{"click 999999"}));
}

// ---- a million rows: the view places them by their numbers

constexpr int kLast = 999999;

const std::vector<AnsiString>& MillionTexts() {
    // Built on the first call and shared by the later ones, so the million strings are made once
    // per process.
    static const std::vector<AnsiString> texts = [] {
        std::vector<AnsiString> t;
        t.reserve(kLast + 1);
        for (int i = 0; i <= kLast; ++i)
            t.push_back("Item " + std::to_string(i));
        return t;
    }();
    return texts;
}

// The test form's list with a million items "Item 0" ... and the focus.
class MillionRows : public ListBoxPeer {
protected:
    // The base builds the form and its list first. The focus is given here, so the derived tests
    // can send keys at once.
    void SetUp() override {
        ListBoxPeer::SetUp();
        list->Items()->SetTexts(MillionTexts());
        list->SetFocus();
    }
    QRect RowRect(int row) const { return view->visualRect(view->model()->index(row, 0)); }
    // -1 stands for a point on no row, such as the gap below the last one.
    int RowAt(QPoint p) const { return view->indexAt(p).isValid() ? view->indexAt(p).row() : -1; }
    int TopRow() const { return RowAt(QPoint(1, 0)); }
    // The division drops a row that is cut off: a viewport 100 pixels high with rows of 13 counts
    // 7, which take 91 pixels.
    int FullRows() const { return view->viewport()->height() / list->ItemHeight(); }
    // Drags the vertical scroll bar's slider down past the bar's end, as a hand does.
    void DragSliderToTheEnd() {
        QScrollBar* bar = view->verticalScrollBar();
        // The scroll bar's own function for filling this option is protected, so its fields are
        // copied by hand. They must match the bar's state, or the style places the slider
        // elsewhere and the press misses it.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect slider = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                          QStyle::SC_ScrollBarSlider, bar);
        const QPoint from = bar->mapTo(bar->window(), slider.center());
        // A move by the bar's whole height goes past the end from wherever the slider starts, and
        // the value stops at the maximum.
        Drag(*form, from, {QPoint(0, bar->height())});
    }
};

struct PageCase {
    const char* proves;
    int start;
    Qt::Key key;
    // A function, since the number of rows in view is known only when the window is up. The
    // table's lambdas capture nothing, so they convert to this plain pointer.
    int (*expected)(int fullRows);
    bool endsAtTheBottom; // else the row reached is the first in view
};
[[maybe_unused]] void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.proves;
}

class MillionRowsKeys : public MillionRows, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MillionRowsKeys, EachKeyReachesItsRowAndShowsItWhole) {
    const PageCase& c = GetParam();
    list->SetItemIndex(c.start);
    // Worked out before the key is sent, from the height the viewport has now.
    const int expected = c.expected(FullRows());
    KeyTo(*form, c.key);
    EXPECT_EQ(list->ItemIndex(), expected);
    EXPECT_EQ(form->events, Events{"click " + std::to_string(expected)});
    const QRect rect = RowRect(expected);
    const QRect area = view->viewport()->rect();
    ASSERT_TRUE(area.contains(rect)) << "row " << expected << " is not wholly in view";
    // With rows of 13 in a viewport of 100, the seventh row ends at pixel 90 and the viewport at
    // 99. The gap of 9 is less than a row, so this row is the last that fits.
    if (c.endsAtTheBottom)
        EXPECT_LT(area.bottom() - rect.bottom(), list->ItemHeight()); // no further row fits
    else
        EXPECT_EQ(rect.top(), 0);
}

// If 7 whole rows fit, PageDown goes from 500000 to 500006 and PageUp to 499994: a page is one row
// less than the view. Four rows before the end, the same step would pass the last row and is cut
// to it.
INSTANTIATE_TEST_SUITE_P(
    Table, MillionRowsKeys,
    ::testing::Values(
        PageCase{"EndShowsTheLastRowAtTheBottom", 0, Qt::Key_End, [](int) { return kLast; }, true},
        PageCase{"HomeShowsTheFirstRowAtTheTop", kLast, Qt::Key_Home, [](int) { return 0; }, false},
        PageCase{"PageDownMovesByTheRowsInViewLessOne", 500000, Qt::Key_PageDown,
                 [](int k) { return 500000 + k - 1; }, true},
        PageCase{"PageUpMovesByTheRowsInViewLessOne", 500000, Qt::Key_PageUp,
                 [](int k) { return 500000 - (k - 1); }, false},
        PageCase{"DownBelowTheViewScrollsByOneRow", 500000, Qt::Key_Down,
                 [](int) { return 500001; }, true},
        PageCase{"PageDownNearTheEndStopsAtTheLastRow", kLast - 4, Qt::Key_PageDown,
                 [](int) { return kLast; }, true}),
    [](const auto& p) { return std::string(p.param.proves); });

TEST_F(MillionRows, PageDownLeavesTheRowItStartedFromAtTheTop) {
    list->SetItemIndex(500000);
    KeyTo(*form, Qt::Key_PageDown);
    // The page step overlaps by one row: with 7 in view, 500006 stands at the bottom and 500000,
    // formerly the bottom row, at the top.
    EXPECT_EQ(TopRow(), 500000);
}

struct PlaceCase {
    const char* proves;
    int itemHeight;
    // Made current from code, which scrolls the view to the part of the list under test.
    int current;
};
[[maybe_unused]] void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.proves;
}

class MillionRowsPlaces : public MillionRows, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MillionRowsPlaces, TheRowUnderAPointIsTheRowDrawnThere) {
    const PlaceCase& c = GetParam();
    // The height comes before the index, so that the scrolling to the current row already uses it.
    list->SetItemHeight(c.itemHeight);
    list->SetItemIndex(c.current);
    const int top = TopRow();
    ASSERT_GE(top, 0);
    // The first, middle and last of the rows wholly in view. `top` is read once, so this relies on
    // a click on such a row not scrolling the view.
    for (int offset : {0, FullRows() / 2, FullRows() - 1}) {
        const int row = top + offset;
        const QRect rect = RowRect(row);
        // Positions are counted from the top row: at a height of 13, the row three further down
        // starts 39 pixels lower. Each row spans the viewport's width.
        EXPECT_EQ(rect, QRect(0, RowRect(top).top() + offset * c.itemHeight,
                              view->viewport()->width(), c.itemHeight));
        EXPECT_EQ(RowAt(rect.topLeft()), row);
        EXPECT_EQ(RowAt(rect.bottomRight()), row);
        // bottomLeft() is still inside the row, so one pixel lower belongs to the next row, or to
        // none after the last.
        EXPECT_EQ(RowAt(rect.bottomLeft() + QPoint(0, 1)), row < kLast ? row + 1 : -1);
        // The log is cleared for each row, since the check below expects a single click in it.
        form->events.clear();
        ClickItem(*list, row);
        EXPECT_EQ(list->ItemIndex(), row);
        EXPECT_EQ(form->events, Events{"click " + std::to_string(row)});
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MillionRowsPlaces,
                         ::testing::Values(PlaceCase{"FirstRows", 13, 0},
                                           PlaceCase{"MiddleRows", 13, 500000},
                                           PlaceCase{"LastRowsOfTallerItems", 20, kLast}),
                         [](const auto& p) { return std::string(p.param.proves); });

TEST_F(MillionRows, AShiftClickAfterScrollingSelectsFromTheFirstClickedRow) {
    list->SetMultiSelect(true);
    ClickItem(*list, 3);
    DragSliderToTheEnd();
    ASSERT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    EXPECT_EQ(list->ItemIndex(), 3); // scrolling moves no item
    const int target = kLast - 2;
    ClickItem(*list, target, Qt::ShiftModifier);
    EXPECT_EQ(list->ItemIndex(), target);
    // Both ends count: rows 3 to 999997 make 999995. The rows just outside, 2 and 999998, must
    // stay unselected.
    EXPECT_EQ(list->SelCount(), target - 3 + 1);
    EXPECT_FALSE(list->Selected(2));
    EXPECT_TRUE(list->Selected(3));
    EXPECT_TRUE(list->Selected(target));
    EXPECT_FALSE(list->Selected(target + 1));
}

struct DragCase {
    const char* proves;
    int from; // rows below the first in view, clear of the edges where Qt scrolls by itself
    int to;
};
[[maybe_unused]] void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.proves;
}

class MillionRowsDrags : public MillionRows, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MillionRowsDrags, ADragSelectsTheRowsItCrosses) {
    const DragCase& c = GetParam();
    list->SetMultiSelect(true);
    // A row in the middle of the list, so there are rows on both sides of the view.
    list->SetItemIndex(500000);
    const int from = TopRow() + c.from, to = TopRow() + c.to;
    const QPoint start = ItemPoint(*list, from);
    // The moves are offsets from the press, first to a row halfway and then to the end. Downwards,
    // the mouse goes from the top row plus 2 over plus 4 to plus 7, which selects six rows;
    // upwards, from plus 9 over plus 5 to plus 2, eight.
    Drag(*form, start, {ItemPoint(*list, (from + to) / 2) - start, ItemPoint(*list, to) - start});
    EXPECT_EQ(list->ItemIndex(), to);
    EXPECT_EQ(list->SelCount(), std::abs(to - from) + 1);
    EXPECT_TRUE(list->Selected(std::min(from, to)));
    EXPECT_TRUE(list->Selected(std::max(from, to)));
    EXPECT_EQ(SelectedRows(view).size(), static_cast<size_t>(list->SelCount()));
}

INSTANTIATE_TEST_SUITE_P(Table, MillionRowsDrags,
                         ::testing::Values(DragCase{"Downwards", 2, 7}, DragCase{"Upwards", 9, 2}),
                         [](const auto& p) { return std::string(p.param.proves); });

TEST_F(MillionRows, CtrlASelectsEveryRowAsOneRange) {
    list->SetMultiSelect(true);
    KeyTo(*form, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->SelCount(), kLast + 1);
    // The size of a QItemSelection is its number of ranges, not of rows. One range keeps the cost
    // of selecting a million rows from growing with their number.
    EXPECT_EQ(view->selectionModel()->selection().size(), 1);
}

struct MissCase {
    const char* proves;
    bool million; // else the form's five items
};
[[maybe_unused]] void PrintTo(const MissCase& c, std::ostream* os) {
    *os << c.proves;
}

class ClickBelowTheRows : public ListBoxPeer, public ::testing::WithParamInterface<MissCase> {};

TEST_P(ClickBelowTheRows, MovesToNoRow) {
    if (GetParam().million) list->Items()->SetTexts(MillionTexts());
    const int last = list->Items()->Count() - 1;
    list->SetItemIndex(last); // a million rows scroll to the end: whole rows leave a gap below
    // The current row is the one before the last, so a click that fell to the nearest row would
    // show as a move to the last.
    list->SetItemIndex(last - 1);
    const QPoint below =
        view->visualRect(view->model()->index(last, 0)).bottomLeft() + QPoint(10, 2);
    // Without a gap below the last row the click would miss the viewport and prove nothing.
    ASSERT_TRUE(view->viewport()->rect().contains(below));
    EXPECT_FALSE(view->indexAt(below).isValid());
    // The point was found in the viewport's coordinates, while the click is given one in the
    // view's.
    ClickOn(*list, {}, view->viewport()->mapTo(view, below));
    EXPECT_EQ(list->ItemIndex(), last - 1);
    EXPECT_EQ(SelectedRows(view), (std::vector<int>{last - 1}));
}

INSTANTIATE_TEST_SUITE_P(Table, ClickBelowTheRows,
                         ::testing::Values(MissCase{"FiveItems", false},
                                           MissCase{"AMillionScrolledToTheEnd", true}),
                         [](const auto& p) { return std::string(p.param.proves); });

TEST_F(ListBoxPeer, BytesThatAreNotUtf8ShowReplacementMarksAndComeBackUnchanged) {
    // 0xE9 opens a UTF-8 sequence of three bytes, but a full stop follows, so it decodes to one
    // U+FFFD: the bytes EF BF BD expected below.
    const AnsiString latin1 = "caf\xE9.txt";
    list->Items()->Clear();
    list->Items()->Add("ok");
    list->Items()->AddData(latin1, 42);
    EXPECT_EQ(view->model()->index(1, 0).data().toString(),
              QString::fromUtf8("caf\xEF\xBF\xBD.txt"));
    ClickItem(*list, 1);
    // Compared as bytes, so a text rebuilt from the view's string, with the mark in it, would
    // fail.
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), latin1);
    EXPECT_EQ(SendMessage(list->Handle(), LB_GETITEMDATA, 1, 0), 42);
}

} // namespace

namespace {

// Batches appended to a shown list, as a program that reads its items while the user looks.
class AppendedBatches : public ListBoxPeer {
protected:
    // Each item carries its number as data. The caller owns the batch; in a call such as
    // AddStrings(*Batch(...)) it lives until the whole statement ends.
    static std::unique_ptr<TStringList> Batch(const char* prefix, int from, int count) {
        auto batch = std::make_unique<TStringList>();
        for (int i = from; i < from + count; ++i)
            batch->AddData(prefix + std::to_string(i), i);
        return batch;
    }
    int TopRow() const {
        const QModelIndex top = view->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : -1;
    }
};

TEST_F(AppendedBatches, KeepTheCurrentRowTheSelectionAndTheScrollPosition) {
    list->Items()->Clear();
    list->Items()->AddStrings(*Batch("Item ", 0, 100000));
    list->SetFocus();
    for (int k = 0; k < 5; ++k)
        KeyTo(*form, Qt::Key_PageDown);
    const int current = CurrentRow(view), top = TopRow();
    const int scroll = view->verticalScrollBar()->value();
    // The view must have left the top, or an unchanged scroll position would prove nothing.
    ASSERT_GT(top, 0);
    for (int b = 1; b <= 10; ++b)
        list->Items()->AddStrings(*Batch("Item ", b * 100000, 100000));
    Pump();
    // 100,000 items at first and ten batches of as many.
    EXPECT_EQ(view->model()->rowCount(), 1100000);
    EXPECT_EQ(CurrentRow(view), current);
    EXPECT_EQ(list->ItemIndex(), current);
    EXPECT_EQ(TopRow(), top);
    EXPECT_EQ(view->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(SelectedRows(view), (std::vector<int>{current}));
    EXPECT_TRUE(form->events.size() == 5); // the keys' clicks; the batches raise nothing
}

TEST_F(AppendedBatches, SortedKeepTheCurrentItemWhereItIsOnTheScreen) {
    list->Items()->Clear();
    list->SetSorted(true);
    // The numbers all have four digits, so the order of the texts is that of the numbers and m2500
    // is at row 1500.
    list->Items()->AddStrings(*Batch("m", 1000, 2000)); // m1000 .. m2999
    list->SetItemIndex(list->Items()->IndexOf("m2500"));
    const QRect before = view->visualRect(view->currentIndex());
    ASSERT_TRUE(view->viewport()->rect().contains(before));
    list->Items()->AddStrings(*Batch("a", 0, 3000)); // all sort before the current item
    Pump();
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "m2500");
    EXPECT_EQ(CurrentRow(view), list->ItemIndex());
    // 3,000 rows went in before the item, taking it from row 1500 to 4500. The view has to scroll
    // on by as many for it to stay at the same height.
    EXPECT_EQ(view->visualRect(view->currentIndex()).top(), before.top());
    EXPECT_EQ(view->currentIndex().data().toString(), QStringLiteral("m2500"));
}

// A few items merged into a long sorted list reach the view as rows inserted where they go:
// no reset, the current item and the row at the top stay on the screen, the accessible list
// counts the new rows and still names the current item.
TEST_F(AppendedBatches, SortedFewArriveAsRowsInsertedWithoutAReset) {
    list->Items()->Clear();
    list->SetSorted(true);
    list->Items()->AddStrings(*Batch("m", 100000, 100000)); // m100000 .. m199999
    list->SetFocus();
    struct Scene {
        const char* name;
        bool currentInSight;
    };
    for (const Scene scene : {Scene{"CurrentInSight", true}, Scene{"ScrolledAway", false}}) {
        SCOPED_TRACE(scene.name);
        // In the first pass this is row 50000. Each pass puts three rows before it, so it ends at
        // 50003 and then at 50006.
        list->SetItemIndex(list->Items()->IndexOf("m150000"));
        Pump();
        // Just the scroll bar moves; the current item stays m150000. The row to hold still is then
        // the top one.
        if (!scene.currentInSight) view->verticalScrollBar()->setValue(20000);
        const QString anchorText = view->model()->index(TopRow(), 0).data().toString();
        // This index is used for its position before the merge alone; afterwards the row is looked
        // up afresh, since its number may have changed.
        const QModelIndex anchor =
            scene.currentInSight ? view->currentIndex() : view->indexAt(QPoint(1, 1));
        const int anchorTop = view->visualRect(anchor).top();
        // The spies are made after the scrolling and anew in each pass, so their counts cover this
        // merge alone.
        QSignalSpy inserted(view->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(view->model(), &QAbstractItemModel::modelReset);
        auto batch = std::make_unique<TStringList>(); // five places, one of them two rows
        // A different digit in each pass keeps the second batch's texts from repeating the
        // first's.
        const std::string s = scene.currentInSight ? "0" : "1";
        for (const std::string& t : {"a" + s, "m12000" + s + "x", "m12000" + s + "y",
                                     "m16000" + s + "x", "m17000" + s + "x", "z" + s})
            batch->AddData(t, 7);
        const int before = view->model()->rowCount();
        list->Items()->AddStrings(*batch);
        Pump();
        EXPECT_EQ(reset.count(), 0);
        // Six rows but five signals: m120000x and m120000y both belong between m120000 and
        // m120001, so they arrive as one range.
        EXPECT_EQ(inserted.count(), 5);
        EXPECT_EQ(view->model()->rowCount(), before + 6);
        EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "m150000");
        EXPECT_EQ(CurrentRow(view), list->ItemIndex());
        EXPECT_EQ(SelectedRows(view), (std::vector<int>{list->ItemIndex()}));
        const QModelIndex now =
            scene.currentInSight ? view->currentIndex() : view->indexAt(QPoint(1, 1));
        EXPECT_EQ(view->visualRect(now).top(), anchorTop);
        if (!scene.currentInSight) {
            // The row at the top must be the same item as before, not merely a row at the same
            // height.
            EXPECT_EQ(now.data().toString(), anchorText);
        }
        // Qt keeps this interface in its own cache, so the test must not delete it.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->childCount(), before + 6);
        EXPECT_TRUE(form->events.empty()) << "a merge raises no click";
    }
}

} // namespace
