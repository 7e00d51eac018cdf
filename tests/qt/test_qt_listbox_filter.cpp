// The list box's filtered view on the real QListView: the view shows the filtered rows, and
// the user's clicks and keys on them reach the model as items of the whole list.
// The test form's list: Audi, BMW, Ferrari, Opel, Volvo.

#include "support/Input.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <QAbstractItemView>
#include <QTest>

namespace {

using Events = std::vector<std::string>;

// Checks that a filtered list box keeps two numberings apart: view rows, which count the shown
// items, and item indexes, which count the whole list. A test sets a filter, acts through the
// window or the item list, then compares the view's rows, current row and selection with the
// list's own index and the form's event log. User input is logged with whole-list indexes, while
// filtering and setting the index from code add nothing to the log.
class ListBoxFilterPeer : public TestFormListTest {
protected:
    QStringList Rows(int role = Qt::DisplayRole) const {
        QStringList rows;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            rows << view->model()->index(r, 0).data(role).toString();
        return rows;
    }
    void ClickRow(int row, Qt::KeyboardModifiers mods = {}) {
        // `row` counts shown rows: with the filter "i", row 1 is Ferrari, item 2 of the list.
        QTest::mouseClick(WindowOf(*form), Qt::LeftButton, mods, ItemPoint(*list, row));
    }
};

TEST_F(ListBoxFilterPeer, TheViewShowsTheFilteredRowsToSightAndToAssistiveTechnology) {
    list->SetFilter("I");
    EXPECT_EQ(Rows(), (QStringList{"Audi", "Ferrari"}));
    EXPECT_EQ(Rows(Qt::AccessibleTextRole), (QStringList{"Audi", "Ferrari"}));
    list->SetFilter("");
    EXPECT_EQ(Rows().size(), 5);
    EXPECT_TRUE(form->events.empty());
}

TEST_F(ListBoxFilterPeer, AClickOnAShownRowChoosesThatItemOfTheWholeList) {
    list->SetFilter("i");
    ClickRow(1);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(CurrentRow(view), 1);
    QTest::mouseDClick(WindowOf(*form), Qt::LeftButton, {}, ItemPoint(*list, 0));
    EXPECT_EQ(form->events, (Events{"click 2", "click 0", "dblclick 0"}));
}

TEST_F(ListBoxFilterPeer, KeysMoveAmongTheShownRows) {
    list->SetFilter("e"); // Ferrari, Opel
    list->SetItemIndex(2);
    list->SetFocus();
    KeyTo(*form, Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 3);
    KeyTo(*form, Qt::Key_Down); // the last shown row
    KeyTo(*form, Qt::Key_Home);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(CurrentRow(view), 0);
    // Down on the last shown row changed nothing and so logged nothing.
    EXPECT_EQ(form->events, (Events{"click 3", "click 2"}));
}

TEST_F(ListBoxFilterPeer, TheCurrentRowFollowsTheFilterWithoutNotifying) {
    list->SetItemIndex(1); // BMW
    list->SetFilter("i");  // hides it: Audi becomes current
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(CurrentRow(view), 0);
    list->SetItemIndex(2);
    EXPECT_EQ(CurrentRow(view), 1);
    list->SetFilter("");
    // The item is still Ferrari, but its row goes from 1 to 2 now that BMW is shown before it
    // again.
    EXPECT_EQ(CurrentRow(view), 2);
    list->SetFilter("xyz");
    EXPECT_EQ(CurrentRow(view), -1);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_TRUE(form->events.empty());
}

TEST_F(ListBoxFilterPeer, ItemsAddedAndDeletedWhileFilteringReachTheView) {
    list->SetFilter("i");
    list->SetItemIndex(2); // Ferrari
    list->Items()->Add("Mini");
    list->Items()->Add("Saab");
    EXPECT_EQ(Rows(), (QStringList{"Audi", "Ferrari", "Mini"}));
    // Index 0 is Audi in the whole list; Ferrari becomes item 1 at row 0 and stays current.
    list->Items()->Delete(0);
    EXPECT_EQ(Rows(), (QStringList{"Ferrari", "Mini"}));
    EXPECT_EQ(CurrentRow(view), 0);
    list->Items()->Insert(0, "Fiat");
    EXPECT_EQ(Rows(), (QStringList{"Fiat", "Ferrari", "Mini"}));
    EXPECT_EQ(CurrentRow(view), 1);
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "Ferrari");
}

TEST_F(ListBoxFilterPeer, ASelectionMadeInTheFilteredViewShowsInTheWholeList) {
    list->SetMultiSelect(true);
    list->SetFilter("e"); // Ferrari, Opel
    ClickRow(0);
    ClickRow(1, Qt::ControlModifier);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_TRUE(list->Selected(3));
    EXPECT_EQ(list->SelCount(), 2);
    list->SetFilter("");
    EXPECT_EQ(SelectedRows(view), (std::vector<int>{2, 3}));
    // Ferrari is still selected but hidden, so the view reports just Opel, at row 0.
    list->SetFilter("o"); // Opel, Volvo
    EXPECT_EQ(SelectedRows(view), (std::vector<int>{0}));
}

} // namespace
