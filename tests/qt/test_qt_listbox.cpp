// The list box on a real QListView: notifications for the user's mouse and keys only, the
// selection modes, a style change that rebuilds the window, a million items, and bytes that
// are not UTF-8.

#include "QtTestSupport.h"
#include "qt/ListModel.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace {

class ListBoxPeer : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        form = std::make_unique<TTestForm>(nullptr);
        ShowAndWait(*form);
        list = form->List;
        view = dynamic_cast<QAbstractItemView*>(WidgetOf(list));
        ASSERT_NE(view, nullptr);
    }
    void ClickItem(int i, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(WindowOf(*form), Qt::LeftButton, mods, ItemPoint(*list, i));
    }
    int QtCurrentRow() const {
        return view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    }
    std::vector<int> QtSelectedRows() const {
        std::vector<int> rows;
        for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
            rows.push_back(i.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::vector<int> ModelSelectedRows() const {
        std::vector<int> rows;
        for (int i = 0; i < list->Items()->Count(); ++i)
            if (list->Selected(i)) rows.push_back(i);
        return rows;
    }
    std::unique_ptr<TTestForm> form;
    TListBox* list = nullptr;
    QAbstractItemView* view = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(ListBoxPeer, EveryClickOnAnItemNotifiesAlsoOnTheCurrentOne) {
    ClickItem(2);
    ClickItem(2);
    ClickItem(4);
    EXPECT_EQ(form->events, (Events{"click 2", "click 2", "click 4"}));
    EXPECT_EQ(list->ItemIndex(), 4);
    EXPECT_EQ(QtSelectedRows(), (std::vector<int>{4}));
}

TEST_F(ListBoxPeer, ADoubleClickNotifiesAfterTheClickOfItsFirstPress) {
    QTest::mouseDClick(WindowOf(*form), Qt::LeftButton, {}, ItemPoint(*list, 1));
    EXPECT_EQ(form->events, (Events{"click 1", "dblclick 1"}));
}

TEST_F(ListBoxPeer, ADoubleClickBelowTheItemsStillNotifies) {
    list->Items()->Clear();
    QTest::mouseDClick(WindowOf(*form), Qt::LeftButton, {}, PointIn(*list, QPoint(20, 100)));
    EXPECT_EQ(form->events, (Events{"dblclick -1"}));
}

struct KeyCase {
    const char* proves;
    int start;
    Qt::Key key;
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
    list->SetItemIndex(c.start);
    list->SetFocus();
    KeyTo(*form, c.key);
    EXPECT_EQ(list->ItemIndex(), c.current);
    EXPECT_EQ(QtCurrentRow(), c.current);
    EXPECT_EQ(form->events, c.notifies ? Events{"click " + std::to_string(c.current)} : Events{});
}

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
    EXPECT_EQ(QtCurrentRow(), 3);
    list->Items()->Insert(0, "Alfa Romeo");
    EXPECT_EQ(list->ItemIndex(), 4);
    EXPECT_EQ(QtCurrentRow(), 4);
    list->Items()->Delete(4);
    EXPECT_EQ(QtCurrentRow(), -1);
    list->SetMultiSelect(true);
    list->SetSelected(1, true);
    list->SetSelected(2, true);
    EXPECT_EQ(QtSelectedRows(), (std::vector<int>{1, 2}));
    list->SetSorted(true);
    list->Items()->Add("Bentley");
    EXPECT_EQ(view->model()->rowCount(), 6);
    EXPECT_EQ(view->model()->index(2, 0).data().toString(), QStringLiteral("Bentley"));
    EXPECT_EQ(QtSelectedRows(), ModelSelectedRows());
    list->SetFocus(); // gaining the focus does not invent a current item
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_TRUE(form->events.empty());
}

TEST_F(ListBoxPeer, ExtendedSelectionFollowsShiftAndCtrl) {
    list->SetMultiSelect(true);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    ClickItem(1);
    ClickItem(3, Qt::ShiftModifier);
    EXPECT_EQ(ModelSelectedRows(), (std::vector<int>{1, 2, 3}));
    ClickItem(2, Qt::ControlModifier);
    EXPECT_EQ(ModelSelectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(list->ItemIndex(), 2); // the item with the focus, selected or not
    KeyTo(*form, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(ModelSelectedRows(), QtSelectedRows());
    EXPECT_EQ(list->SelCount(), static_cast<int>(QtSelectedRows().size()));
    EXPECT_EQ(form->events.size(), 4u);
}

TEST_F(ListBoxPeer, MultiSelectionWithoutExtendedTogglesEachClick) {
    list->SetMultiSelect(true);
    list->SetExtendedSelect(false);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::MultiSelection);
    ClickItem(0);
    ClickItem(2);
    ClickItem(0);
    EXPECT_EQ(ModelSelectedRows(), (std::vector<int>{2}));
    EXPECT_EQ(form->events, (Events{"click 0", "click 2", "click 0"}));
}

TEST_F(ListBoxPeer, StayOnTopSwitchKeepsItemsCurrentItemAndSelection) {
    list->SetMultiSelect(true);
    ClickItem(1);
    ClickItem(3, Qt::ControlModifier);
    QWidget* window = WidgetOf(form.get());
    form->SetFormStyle(fsStayOnTop);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(WidgetOf(list), view); // the same controls
    EXPECT_EQ(view->model()->rowCount(), 5);
    EXPECT_EQ(QtCurrentRow(), 3);
    EXPECT_EQ(QtSelectedRows(), (std::vector<int>{1, 3}));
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
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->rowCount(), 1000000);
    list->SetItemIndex(0);
    list->SetFocus();
    KeyTo(*form, Qt::Key_End);
    EXPECT_EQ(list->ItemIndex(), 999999);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
    EXPECT_LT(view->findChildren<QWidget*>().size(), 20); // no widget per item
    EXPECT_EQ(form->events, (Events{"click 999999"}));
}

TEST_F(ListBoxPeer, BytesThatAreNotUtf8ShowReplacementMarksAndComeBackUnchanged) {
    const AnsiString latin1 = "caf\xE9.txt";
    list->Items()->Clear();
    list->Items()->Add("ok");
    list->Items()->AddData(latin1, 42);
    EXPECT_EQ(view->model()->index(1, 0).data().toString(),
              QString::fromUtf8("caf\xEF\xBF\xBD.txt"));
    ClickItem(1);
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), latin1);
    EXPECT_EQ(SendMessage(list->Handle(), LB_GETITEMDATA, 1, 0), 42);
}

} // namespace
