// A list box that marks (MultiSelect with CheckMarks) on the real QListView, with the focus in
// the list itself: its keys and clicks, its rows' check state, and what it notifies.
// The test form's list: Audi, BMW, Ferrari, Opel, Volvo.

#include "support/Input.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

namespace {

using Events = std::vector<std::string>;

class ListBoxMarks : public TestFormListTest {
protected:
    void SetUp() override {
        TestFormListTest::SetUp();
        list->SetMultiSelect(true);
        list->SetCheckMarks(true);
        list->SetItemIndex(0);
        list->SetFocus();
        Pump();
        form->events.clear();
    }
    std::vector<int> Marked() const {
        std::vector<int> items;
        for (int i = 0; i < list->Items()->Count(); ++i)
            if (list->Selected(i)) items.push_back(i);
        return items;
    }
    std::vector<int> CheckedRows() const {
        std::vector<int> rows;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            if (view->model()->index(r, 0).data(Qt::CheckStateRole) == Qt::Checked)
                rows.push_back(r);
        return rows;
    }
};

TEST_F(ListBoxMarks, KeysInTheListMarkMoveAndClear) {
    KeyTo(*form, Qt::Key_Space, Qt::ControlModifier); // Audi, on to BMW
    KeyTo(*form, Qt::Key_Down);                       // Ferrari
    KeyTo(*form, Qt::Key_Tab);                        // Ferrari, on to Opel
    EXPECT_EQ(QApplication::focusWidget(), view) << "Tab marks, the focus stays";
    EXPECT_EQ(Marked(), (std::vector<int>{0, 2}));
    EXPECT_EQ(list->ItemIndex(), 3);
    list->SetFilter("o");                         // Opel, Volvo
    KeyTo(*form, Qt::Key_A, Qt::ControlModifier); // in the list Ctrl+A marks the shown rows
    EXPECT_EQ(Marked(), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(CheckedRows(), (std::vector<int>{0, 1}));
    KeyTo(*form, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(Marked().empty()) << "hidden items too";
    EXPECT_TRUE(CheckedRows().empty());
    EXPECT_EQ(form->events.size(), 5u) << "one click per user change";
}

TEST_F(ListBoxMarks, APlainClickOnlyMovesShiftClickMarksARange) {
    KeyTo(*form, Qt::Key_Tab); // Audi
    QTest::mouseClick(WindowOf(*form), Qt::LeftButton, {}, ItemPoint(*list, 3));
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(Marked(), (std::vector<int>{0}));
    QTest::mouseClick(WindowOf(*form), Qt::LeftButton, Qt::ShiftModifier, ItemPoint(*list, 4));
    EXPECT_EQ(Marked(), (std::vector<int>{0, 3, 4}));
    QTest::mouseClick(WindowOf(*form), Qt::LeftButton, Qt::ControlModifier, ItemPoint(*list, 1));
    KeyTo(*form, Qt::Key_Down); // Ferrari
    KeyTo(*form, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Marked(), (std::vector<int>{0, 1, 2, 3, 4})) << "a range keeps the marks before it";
    EXPECT_EQ(form->events,
              (Events{"click 1", "click 3", "click 4", "click 1", "click 2", "click 3"}));
}

// Switched on and off on a shown list, the rows' check state follows at once.
TEST_F(ListBoxMarks, CheckStateFollowsTheProperty) {
    list->SetSelected(3, true);
    EXPECT_EQ(CheckedRows(), (std::vector<int>{3}));
    list->SetCheckMarks(false);
    EXPECT_FALSE(view->model()->index(3, 0).data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(view->model()->flags(view->model()->index(3, 0)) & Qt::ItemIsUserCheckable);
    KeyTo(*form, Qt::Key_Down); // the extended selection again: the move selects
    EXPECT_EQ(Marked(), (std::vector<int>{1}));
    EXPECT_EQ(list->ItemIndex(), 1);
    list->SetCheckMarks(true);
    EXPECT_EQ(CheckedRows(), (std::vector<int>{1}));
    EXPECT_EQ(form->events, (Events{"click 1"}));
}

} // namespace
