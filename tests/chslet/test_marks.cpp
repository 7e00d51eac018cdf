// Marking from the filter line (ShowFilter with MultiSel): the keys and clicks that mark, the
// check marks and the current row's frame, the count on OK and the choice written, on the real
// selection window with real keys and clicks.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include "controls/StandardCaptions.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<AnsiString>;

// Input order, data 1000 + position. "p" shows the five .cpp files: a, c, d, f, g.
const Texts kFiles{"a.cpp", "b.h", "c.cpp", "d.cpp", "e.h", "f.cpp", "g.cpp", "h.txt"};

struct Host : ChooserHost {
    explicit Host(const Texts& items = kFiles) : ChooserHost(items) {
        chooser->SetShowFilter(true);
        chooser->SetMultiSel(true);
    }
};

// Counts every key the user presses, typed characters included.
struct Keys {
    TSelectForm& form;
    int pressed = 0;
    void Type(const char* text) {
        for (const char* c = text; *c; ++c, ++pressed)
            QTest::keyClick(WindowOf(form), *c);
        Pump();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        ++pressed;
        KeyTo(form, key, mods);
    }
};

// The rows of the view that show a check mark, by the model's check state.
std::vector<int> CheckedRows(QAbstractItemView* view) {
    std::vector<int> rows;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 0).data(Qt::CheckStateRole) == Qt::Checked) rows.push_back(r);
    return rows;
}

// ---- the keys and clicks that mark: a table of what the user does and what OK writes

struct MarkRow {
    const char* name;
    std::function<void(Keys&)> act;
    Texts written; // SelectedItems after OK: the marked items in display order
    int current;   // the current item (in the whole list) just before OK
};
[[maybe_unused]] void PrintTo(const MarkRow& r, std::ostream* os) {
    *os << r.name;
}

class MarkFromTheLine : public testing::TestWithParam<MarkRow> {};

TEST_P(MarkFromTheLine, WritesTheMarkedItemsInDisplayOrder) {
    Host h;
    int current = -2;
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        Keys keys{f};
        keys.Type("p");
        GetParam().act(keys);
        EXPECT_EQ(QApplication::focusWidget(), FilterLine(f)) << "the line keeps the focus";
        EXPECT_EQ(f.filteredit->Text(), "p") << "no marking key types into the line";
        current = f.SelectList->ItemIndex();
        ClickOn(*f.okbtn);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(current, GetParam().current);
    EXPECT_EQ(h.chooser->SelectedItems()->Texts(), GetParam().written);
}

using K = Keys;
INSTANTIATE_TEST_SUITE_P(
    Table, MarkFromTheLine,
    testing::Values(MarkRow{"TabMarksAndMovesOnAndDownKeepsTheMarks",
                            [](K& k) {
                                k.Press(Qt::Key_Tab);  // a.cpp, on to c.cpp
                                k.Press(Qt::Key_Down); // d.cpp
                                k.Press(Qt::Key_Tab);  // d.cpp, on to f.cpp
                                k.Press(Qt::Key_Down);
                                k.Press(Qt::Key_Up);
                                k.Press(Qt::Key_PageDown);
                                k.Press(Qt::Key_PageUp);
                            },
                            {"a.cpp", "d.cpp"},
                            0},
                    MarkRow{"ShiftEnterAndCtrlSpaceToggleAndMoveOn",
                            [](K& k) {
                                k.Press(Qt::Key_Return, Qt::ShiftModifier);  // a.cpp
                                k.Press(Qt::Key_Space, Qt::ControlModifier); // c.cpp
                                k.Press(Qt::Key_Up);
                                k.Press(Qt::Key_Up);
                                k.Press(Qt::Key_Tab); // a.cpp again: unmarked, on to c.cpp
                            },
                            {"c.cpp"},
                            2},
                    MarkRow{"OnTheLastRowTheToggleStays",
                            [](K& k) {
                                k.Press(Qt::Key_End, Qt::ControlModifier); // g.cpp
                                k.Press(Qt::Key_Tab);
                                k.Press(Qt::Key_Tab); // g.cpp unmarked again
                                k.Press(Qt::Key_Tab);
                            },
                            {"g.cpp"},
                            6},
                    MarkRow{"CtrlMovesWithoutMarking",
                            [](K& k) {
                                k.Press(Qt::Key_Tab);                           // a.cpp
                                k.Press(Qt::Key_Down, Qt::ControlModifier);     // d.cpp
                                k.Press(Qt::Key_Down, Qt::ControlModifier);     // f.cpp
                                k.Press(Qt::Key_Up, Qt::ControlModifier);       // d.cpp
                                k.Press(Qt::Key_PageDown, Qt::ControlModifier); // g.cpp
                                k.Press(Qt::Key_Space, Qt::ControlModifier);
                            },
                            {"a.cpp", "g.cpp"},
                            6},
                    MarkRow{"ShiftMovesMarkARange",
                            [](K& k) {
                                k.Press(Qt::Key_Down);                    // c.cpp
                                k.Press(Qt::Key_Down, Qt::ShiftModifier); // c, d
                                k.Press(Qt::Key_Down, Qt::ShiftModifier); // c, d, f
                            },
                            {"c.cpp", "d.cpp", "f.cpp"},
                            5},
                    MarkRow{"ARangeAfterMarksKeepsThem",
                            [](K& k) {
                                k.Press(Qt::Key_Tab); // a.cpp, on to c.cpp
                                k.Press(Qt::Key_Down);
                                k.Press(Qt::Key_Down);                    // f.cpp
                                k.Press(Qt::Key_Down, Qt::ShiftModifier); // f, g
                                k.Press(Qt::Key_Up, Qt::ShiftModifier);   // f
                            },
                            {"a.cpp", "f.cpp"},
                            5},
                    MarkRow{"AltAMarksEveryShownItemAndHiddenMarksStay",
                            [](K& k) {
                                k.Press(Qt::Key_Backspace);
                                k.Type("h");          // b.h, e.h, h.txt
                                k.Press(Qt::Key_Tab); // b.h
                                k.Press(Qt::Key_Backspace);
                                k.Type("p");
                                k.Press(Qt::Key_A, Qt::AltModifier);
                            },
                            {"a.cpp", "b.h", "c.cpp", "d.cpp", "f.cpp", "g.cpp"},
                            0},
                    MarkRow{"AltDClearsEveryMarkHiddenOnesTooAndOkWritesTheCurrent",
                            [](K& k) {
                                k.Press(Qt::Key_Tab); // a.cpp
                                k.Press(Qt::Key_Backspace);
                                k.Type("h");
                                k.Press(Qt::Key_Tab); // b.h
                                k.Press(Qt::Key_D, Qt::AltModifier);
                                k.Press(Qt::Key_Backspace);
                                k.Type("p");
                            },
                            {},
                            0},
                    MarkRow{"MarksFollowTheItemsWhileTheFilterChanges",
                            [](K& k) {
                                k.Press(Qt::Key_Down);
                                k.Press(Qt::Key_Down);
                                k.Press(Qt::Key_Tab); // d.cpp, on to f.cpp
                                k.Type("p");          // "pp": the same five
                                k.Press(Qt::Key_Backspace);
                                k.Press(Qt::Key_Backspace); // all eight shown, f.cpp current
                                k.Press(Qt::Key_Tab);       // f.cpp, on to g.cpp
                                k.Type("p");
                            },
                            {"d.cpp", "f.cpp"},
                            6}),
    [](const testing::TestParamInfo<MarkRow>& i) { return i.param.name; });

// The task that took 30 keys before: a filtered list, three items that are not next to each
// other, OK. One typed letter, three toggles, two moves and Enter: 7 keys.
TEST(Marks, ThreeNonAdjacentItemsOfAFilteredListInAtMostEightKeys) {
    Host h;
    int pressed = 0;
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        Keys keys{f};
        keys.Type("p");             // a.cpp c.cpp d.cpp f.cpp g.cpp
        keys.Press(Qt::Key_Tab);    // a.cpp
        keys.Press(Qt::Key_Down);   // past c.cpp
        keys.Press(Qt::Key_Tab);    // d.cpp
        keys.Press(Qt::Key_Down);   // past f.cpp
        keys.Press(Qt::Key_Tab);    // g.cpp
        keys.Press(Qt::Key_Return); // OK
        pressed = keys.pressed;
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(h.chooser->SelectedItems()->Texts(), (Texts{"a.cpp", "d.cpp", "g.cpp"}));
    EXPECT_EQ(h.chooser->SelectedItems()->Data(2), 1006);
    EXPECT_EQ(pressed, 7);
    EXPECT_LE(pressed, 8);
}

// Sorted, the items are marked bottom-up and come back in the order shown.
TEST(Marks, OutputIsInDisplayOrderWhateverTheOrderOfMarking) {
    Host h({"zeta", "alpha", "mu", "beta"});
    h.chooser->SetSort(true); // alpha beta mu zeta
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        KeyTo(f, Qt::Key_End, Qt::ControlModifier);
        KeyTo(f, Qt::Key_Tab); // zeta
        KeyTo(f, Qt::Key_Up, Qt::ControlModifier);
        KeyTo(f, Qt::Key_Up, Qt::ControlModifier);
        KeyTo(f, Qt::Key_Tab); // beta
        KeyTo(f, Qt::Key_Up);
        KeyTo(f, Qt::Key_Up);
        KeyTo(f, Qt::Key_Tab); // alpha
        KeyTo(f, Qt::Key_Return);
    });
    EXPECT_EQ(h.chooser->SelectedItems()->Texts(), (Texts{"alpha", "beta", "zeta"}));
    EXPECT_EQ(h.chooser->SelectedItems()->Data(2), 1000);
}

// ---- clicks

TEST(Marks, APlainClickMovesAndKeepsTheMarksCtrlClickToggles) {
    Host h;
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        KeyTo(f, Qt::Key_Tab); // a.cpp
        KeyTo(f, Qt::Key_Tab); // b.h
        ClickRow(View(f), 4);  // e.h: current, not marked
        EXPECT_EQ(f.SelectList->ItemIndex(), 4);
        EXPECT_EQ(SelectedRows(View(f)), (std::vector<int>{0, 1}));
        EXPECT_EQ(QApplication::focusWidget(), FilterLine(f)) << "the click leaves it the focus";
        ClickRow(View(f), 6, Qt::ControlModifier); // g.cpp marked
        ClickRow(View(f), 0, Qt::ControlModifier); // a.cpp unmarked
        KeyTo(f, Qt::Key_Down);
        EXPECT_EQ(SelectedRows(View(f)), (std::vector<int>{1, 6}));
        ClickOn(*f.okbtn);
    });
    EXPECT_EQ(h.chooser->SelectedItems()->Texts(), (Texts{"b.h", "g.cpp"}));
}

// ---- what the window shows

TEST(Marks, MarkedRowsShowACheckMarkAndScreenReadersHearThemChecked) {
    Host h;
    TSelectForm& f = h.Shown();
    QAbstractItemView* view = View(f);
    KeyTo(f, Qt::Key_Tab);  // a.cpp
    KeyTo(f, Qt::Key_Down); // c.cpp
    KeyTo(f, Qt::Key_Tab);  // c.cpp
    EXPECT_EQ(CheckedRows(view), (std::vector<int>{0, 2}));
    EXPECT_TRUE(view->model()->flags(view->model()->index(1, 0)) & Qt::ItemIsUserCheckable);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    for (int row = 0; row < 4; ++row) {
        QAccessibleInterface* cell = list->tableInterface()->cellAt(row, 0);
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_TRUE(cell->state().checkable) << row;
        EXPECT_EQ(cell->state().checked, row == 0 || row == 2) << row;
    }
    KeyTo(f, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(CheckedRows(view).empty());
    h.chooser->Hide();
}

// The frame is drawn while the filter line, not the list, has the focus: the top edge of the
// current row has the frame's colour, the same place of another row the list's base colour.
TEST(Marks, TheCurrentRowIsFramedWhileTheLineHasTheFocus) {
    Host h;
    TSelectForm& f = h.Shown();
    QAbstractItemView* view = View(f);
    KeyTo(f, Qt::Key_Down);
    KeyTo(f, Qt::Key_Down); // c.cpp, row 2, not marked
    ASSERT_FALSE(view->hasFocus());
    Pump();
    const QImage picture = view->viewport()->grab().toImage();
    const QRect current = view->visualRect(view->model()->index(2, 0));
    const QRect other = view->visualRect(view->model()->index(4, 0));
    const QPoint probe(current.center().x(), current.top());
    const QPoint otherProbe(other.center().x(), other.top());
    EXPECT_EQ(picture.pixelColor(probe),
              view->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_NE(picture.pixelColor(otherProbe), picture.pixelColor(probe));
    h.chooser->Hide();
}

TEST(Marks, OkShowsHowManyAreMarkedHiddenOnesIncluded) {
    Host h;
    h.chooser->SetOkCaption("Open");
    TSelectForm& f = h.Shown();
    EXPECT_EQ(f.okbtn->Caption(), "Open");
    KeyTo(f, Qt::Key_Tab);
    KeyTo(f, Qt::Key_Tab);
    EXPECT_EQ(f.okbtn->Caption(), "Open (2)");
    QTest::keyClick(WindowOf(f), 'p'); // b.h hidden, still marked
    Pump();
    EXPECT_EQ(f.okbtn->Caption(), "Open (2)");
    KeyTo(f, Qt::Key_A, Qt::AltModifier); // the five shown, b.h: six
    EXPECT_EQ(f.okbtn->Caption(), "Open (6)");
    KeyTo(f, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(f.okbtn->Caption(), "Open");
    h.chooser->Hide();
}

// The count goes with the caption the button shows, a standard one in the desktop's language.
TEST(Marks, TheCountFollowsTheShownCaption) {
    chsl::controls::SetCaptionTranslator(
        [](const AnsiString& c) { return c == "OK" ? AnsiString("Gut") : c; });
    Host h;
    TSelectForm& f = h.Shown();
    EXPECT_EQ(f.okbtn->Caption(), "Gut");
    KeyTo(f, Qt::Key_Tab);
    EXPECT_EQ(f.okbtn->Caption(), "Gut (1)");
    KeyTo(f, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(f.okbtn->Caption(), "Gut");
    h.chooser->Hide();
    chsl::controls::SetCaptionTranslator(nullptr);
}

// Items streamed in while the window is up take no mark and move none.
TEST(Marks, MarksStayOnTheirItemsThroughStreamedAdditions) {
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "input order");
        Host h({"b.cpp", "d.cpp"});
        h.chooser->SetSort(sorted);
        TSelectForm& f = h.Shown();
        KeyTo(f, Qt::Key_Down);
        KeyTo(f, Qt::Key_Tab); // d.cpp
        TStringList more;
        more.SetTexts({"a.cpp", "c.cpp", "e.cpp"});
        h.chooser->AddItems(more, 0, 3);
        Pump();
        TListBox& list = *f.SelectList;
        const int d = sorted ? 3 : 1;
        for (int i = 0; i < list.Items()->Count(); ++i)
            EXPECT_EQ(list.Selected(i), i == d) << list.Items()->Strings(i);
        EXPECT_EQ(CheckedRows(View(f)), (std::vector<int>{d}));
        EXPECT_EQ(f.okbtn->Caption(), "OK (1)");
        h.chooser->Hide();
    }
}

// ---- choosers that do not mark are as they were

TEST(Marks, WithoutTheLineOrWithoutMultiSelNothingMarks) {
    struct Case {
        const char* name;
        bool filter, multi;
    };
    for (const Case c :
         {Case{"filter, one item", true, false}, Case{"multi, no line", false, true}}) {
        SCOPED_TRACE(c.name);
        ChooserHost h(kFiles);
        h.chooser->SetShowFilter(c.filter);
        h.chooser->SetMultiSel(c.multi);
        TSelectForm& f = h.Shown();
        EXPECT_FALSE(f.SelectList->CheckMarks());
        QAbstractItemView* view = View(f);
        EXPECT_FALSE(view->model()->index(0, 0).data(Qt::CheckStateRole).isValid());
        EXPECT_FALSE(view->model()->flags(view->model()->index(0, 0)) & Qt::ItemIsUserCheckable);
        if (c.multi) { // the extended selection: a plain move selects the new current item only
            ClickItem(*f.SelectList, 0);
            ClickItem(*f.SelectList, 2, Qt::ControlModifier);
            KeyTo(f, Qt::Key_Down);
            EXPECT_EQ(SelectedRows(view), (std::vector<int>{3}));
        } else {
            KeyTo(f, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), WidgetOf(f.okbtn)) << "Tab moves the focus";
        }
        EXPECT_EQ(f.okbtn->Caption(), "OK");
        h.chooser->Hide();
    }
}

} // namespace
