// The chooser's filter line (ShowFilter, FilterText) and Enter as a double-click
// (EnterActivates), on the real selection window with real keys and clicks.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<AnsiString>;

// Items in input order; data 1000 + position.
const Texts kCars{"Volvo", "Audi", "BMW", "Opel", "Audi TT", "Ferrari", "Porsche"};

// Tests that need a window without the line, or that choose it for each row, use ChooserHost
// directly.
struct Host : ChooserHost {
    explicit Host(const Texts& items = kCars) : ChooserHost(items) { chooser->SetShowFilter(true); }
};

// The texts the window's list shows, in order.
QStringList Shown(TSelectForm& f) {
    // Read from the view and not from the list box's items, which still hold the ones the filter
    // hides.
    return RowsShown(ChooserList(WidgetOf(&f)));
}

// ---- typing, keys and results

TEST(FilterLine, TypingNarrowsInDisplayOrderAndTheKeysMoveWhileTheLineKeepsTheFocus) {
    Host h;
    h.chooser->SetSort(true); // Audi, Audi TT, BMW, Ferrari, Opel, Porsche, Volvo
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        ASSERT_NE(FilterLine(f), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), FilterLine(f)) << "the line has the focus";
        Type(f, "O");
        EXPECT_EQ(Shown(f), (QStringList{"Opel", "Porsche", "Volvo"})) << "sorted, case folded";
        // ItemIndex counts in the whole sorted list, not in the shown rows: Opel is shown row 0
        // but item 4.
        EXPECT_EQ(f.SelectList->ItemIndex(), 4) << "the first shown item becomes current";
        // The filter is now "O v", two words that are looked for separately and in any order. Opel
        // and Porsche hold an o but no v.
        Type(f, " v");
        EXPECT_EQ(Shown(f), (QStringList{"Volvo"})) << "every word must be held";
        KeyTo(f, Qt::Key_Backspace);
        KeyTo(f, Qt::Key_Backspace);
        // Back at "O", Volvo is the third shown row. Taking the first shown item again would give
        // 4, so 6 proves that the current item is kept where it can be.
        EXPECT_EQ(f.SelectList->ItemIndex(), 6) << "a current item still shown stays current";
        KeyTo(f, Qt::Key_Up);
        EXPECT_EQ(f.SelectList->ItemIndex(), 5); // Porsche
        // Ctrl+Home goes to the first shown item, 4, and not to item 0 of the list, which is
        // hidden.
        KeyTo(f, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(f.SelectList->ItemIndex(), 4); // Opel
        // Three rows fit on one page, so Page Down stops at the last shown item, and Page Up below
        // returns to the first.
        KeyTo(f, Qt::Key_PageDown);
        EXPECT_EQ(f.SelectList->ItemIndex(), 6); // Volvo
        KeyTo(f, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(f.SelectList->ItemIndex(), 6);
        KeyTo(f, Qt::Key_PageUp);
        EXPECT_EQ(f.SelectList->ItemIndex(), 4);
        EXPECT_EQ(QApplication::focusWidget(), FilterLine(f));
        // None of the moving keys changed the filter text.
        EXPECT_EQ(f.filteredit->Text(), "O");
        KeyTo(f, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(f.okbtn)) << "the line stands for the list";
        KeyTo(f, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), FilterLine(f));
        KeyTo(f, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(f.cancelbtn)) << "round, past no list";
        KeyTo(f, Qt::Key_Escape);
    });
}

struct EndRow {
    const char* name;
    bool acceptDblClick;
    // The last step of the run, done while Audi TT is current; it has to end the run by itself.
    std::function<void(TSelectForm&)> end;
    int result;
};
[[maybe_unused]] void PrintTo(const EndRow& r, std::ostream* os) {
    *os << r.name;
}

class FilteredEnd : public testing::TestWithParam<EndRow> {};

// However the run ends, the results name the item in the whole list, in input order here.
TEST_P(FilteredEnd, ResultsNameTheItemOfTheWholeList) {
    Host h;
    h.chooser->SetAcceptDblClick(GetParam().acceptDblClick);
    TEventLog log(*h.chooser);
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        Type(f, "au");
        ASSERT_EQ(Shown(f), (QStringList{"Audi", "Audi TT"}));
        // The filter made Audi current, the first shown row, so one Down reaches Audi TT. Row 1
        // and item 4 differ, which tells a result given as a row from one given as an item.
        KeyTo(f, Qt::Key_Down); // shown row 1: item 4
        GetParam().end(f);
    });
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(h.chooser->ItemIndex(), 4);
    EXPECT_EQ(h.chooser->SelectedItem(), "Audi TT");
    // The host numbers its data from 1000 in input order, so item 4 carries 1004.
    EXPECT_EQ(h.chooser->ItemData(), 1004);
    EXPECT_EQ(h.chooser->FilterText(), "au");
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.back().index, 4) << "item events name items of the whole list too";
    EXPECT_EQ(log.events.back().text, "Audi TT");
}

// Just the double-click row sets acceptDblClick, since there the double-click itself must end the
// run. It hits shown row 1, the row the Down key had already made current.
INSTANTIATE_TEST_SUITE_P(
    Table, FilteredEnd,
    testing::Values(
        EndRow{"EnterConfirms", false, [](TSelectForm& f) { KeyTo(f, Qt::Key_Return); }, mrOk},
        EndRow{"EscCancels", false, [](TSelectForm& f) { KeyTo(f, Qt::Key_Escape); }, mrCancel},
        EndRow{"OkButton", false, [](TSelectForm& f) { ClickOn(*f.okbtn); }, mrOk},
        EndRow{"AcceptedDoubleClick", true, [](TSelectForm& f) { DoubleClickRow(View(f), 1); },
               mrOk}),
    [](const testing::TestParamInfo<EndRow>& i) { return i.param.name; });

TEST(FilterLine, NothingMatchingShowsAnEmptyListAndOkChoosesNothing) {
    Host h;
    ExecuteWith(*h.chooser, [](TSelectForm& f) { // an earlier choice, to see it kept
        ClickItem(*f.SelectList, 2);
        ClickOn(*f.okbtn);
    });
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        Type(f, "zz");
        EXPECT_TRUE(Shown(f).isEmpty());
        // With no row shown there is no current item, and the index must not go on pointing at a
        // hidden one.
        EXPECT_EQ(f.SelectList->ItemIndex(), -1);
        ClickOn(*f.okbtn);
    });
    EXPECT_EQ(result, mrOk) << "the button's result stands";
    EXPECT_EQ(h.chooser->ItemIndex(), -1);
    // The two results part here: the index becomes -1, while the text keeps the choice of the
    // first run. A host that wants to know whether something was chosen has to look at the index.
    EXPECT_EQ(h.chooser->SelectedItem(), "BMW") << "as after any run that ends on no item";
    EXPECT_EQ(h.chooser->FilterText(), "zz");
}

TEST(FilterLine, TheNextRunStartsEmptyOnTheLastChoice) {
    Host h;
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        // Ferrari alone holds "rr" and becomes current by being shown first, so Enter chooses it
        // without a moving key.
        Type(f, "rr"); // Ferrari
        KeyTo(f, Qt::Key_Return);
    });
    ASSERT_EQ(h.chooser->ItemIndex(), 5);
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        EXPECT_EQ(f.filteredit->Text(), "");
        EXPECT_EQ(FilterLine(f)->text(), QString());
        EXPECT_EQ(Shown(f).size(), 7);
        // The choice is kept as an item of the whole list, so the next run can start on it
        // although the filter it was found with is gone.
        EXPECT_EQ(f.SelectList->ItemIndex(), 5);
        KeyTo(f, Qt::Key_Escape);
    });
    // The property now tells the text of the second run, which ended with an empty line; "rr" from
    // the first is not kept.
    EXPECT_EQ(h.chooser->FilterText(), "");
}

TEST(FilterLine, AStartTextAppliesToOneRunAndTheUsersTextComesBack) {
    Host h;
    h.chooser->SetFilterText("a");
    EXPECT_EQ(h.chooser->FilterText(), "a");
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        EXPECT_EQ(FilterLine(f)->text(), QStringLiteral("a"));
        EXPECT_EQ(Shown(f), (QStringList{"Audi", "Audi TT", "Ferrari"}));
        // Volvo, item 0, does not hold "a", so the window opens on Audi, item 1.
        EXPECT_EQ(f.SelectList->ItemIndex(), 1) << "the first shown item";
        // "ar" leaves Ferrari alone. Had the start text been selected or the cursor put before it,
        // the line would read "r" or "ra" instead.
        Type(f, "r"); // typed at the end of the start text
        KeyTo(f, Qt::Key_Return);
    });
    EXPECT_EQ(h.chooser->FilterText(), "ar");
    EXPECT_EQ(h.chooser->SelectedItem(), "Ferrari");
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        EXPECT_EQ(f.filteredit->Text(), "") << "only the run it was set for";
        KeyTo(f, Qt::Key_Escape);
    });
}

// Items selected under one filter stay selected while another hides them, and come back with
// the rest, in display order.
TEST(FilterLine, MultiSelectionKeepsTheSelectionOfHiddenItems) {
    Host h;
    h.chooser->SetMultiSel(true);
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        Type(f, "audi");
        ClickRow(View(f), 1, Qt::ControlModifier); // Audi TT; a plain click only moves here
        EXPECT_EQ(QApplication::focusWidget(), FilterLine(f)) << "a click leaves it the focus";
        // One Backspace for each letter of "audi", so the next filter starts from an empty line.
        for (int i = 0; i < 4; ++i)
            KeyTo(f, Qt::Key_Backspace);
        Type(f, "vo"); // Volvo
        ClickRow(View(f), 0, Qt::ControlModifier);
        ClickOn(*f.okbtn);
    });
    // Volvo stands first though it was selected last: the order is that of the list, not of the
    // clicks. Audi TT is in the result although the last filter hid it.
    EXPECT_EQ(h.chooser->SelectedItems()->Texts(), (Texts{"Volvo", "Audi TT"}));
    EXPECT_EQ(h.chooser->SelectedItems()->Data(1), 1004);
}

// The same from the keyboard alone: Ctrl+Space in the line toggles the current item.
TEST(FilterLine, MultiSelectionFromTheLineByKeys) {
    Host h;
    h.chooser->SetMultiSel(true);
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        Type(f, "porsche");
        // The one item that matches is already current, so no moving key is needed before it is
        // toggled.
        KeyTo(f, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(f.filteredit->Text(), "porsche") << "Ctrl+Space types nothing";
        for (int i = 0; i < 7; ++i)
            KeyTo(f, Qt::Key_Backspace);
        Type(f, "vol");
        KeyTo(f, Qt::Key_Space, Qt::ControlModifier);
        // Enter confirms the run and leaves the selection as it is; Porsche, hidden at that
        // moment, is still part of it.
        KeyTo(f, Qt::Key_Return);
    });
    EXPECT_EQ(h.chooser->SelectedItems()->Texts(), (Texts{"Volvo", "Porsche"}));
}

TEST(FilterLine, IsAnAccessibleEditNamedFilterWithItsTextAsValue) {
    Host h;
    TSelectForm& f = h.Shown();
    Type(f, "bm");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(FilterLine(f));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    // Nothing was set here, so the name is the default hint, and the typed text appears as the
    // value only.
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Filter"));
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("bm"));
    h.chooser->Hide();
}

TEST(FilterLine, WithoutShowFilterTheWindowIsTheDescribedOne) {
    ChooserHost h(kCars);
    h.chooser->SetFilterText("a"); // no line: used up by the build, shown nowhere
    TSelectForm& f = h.Build();
    EXPECT_EQ(f.filteredit, nullptr);
    EXPECT_EQ(f.ComponentCount(), 4);
    // The start text "a" would leave three items if it were applied without a line; all seven must
    // be there, as the user would have no way to clear it.
    EXPECT_EQ(f.SelectList->ViewCount(), 7);
    // The top the list has with no title and no line; with a line, the line takes this place.
    EXPECT_EQ(f.SelectList->Top(), 7);
    EXPECT_EQ(f.SelectList->TabOrder(), 0);
    EXPECT_TRUE(f.SelectList->TabStop());
    h.chooser->Hide();
}

// ---- layout

struct LayoutRow {
    const char* name;
    TButtonPosition layout;
    bool title;
};
[[maybe_unused]] void PrintTo(const LayoutRow& r, std::ostream* os) {
    *os << r.name;
}

class FilterLayout : public testing::TestWithParam<LayoutRow> {
protected:
    // The line stands where the list's top was, as wide as the list; the list follows one gap
    // below it and ends where the layout ends it; model and widgets agree.
    static void ExpectPlaced(TSelectForm& f, int lineTop) {
        const TEdit& e = *f.filteredit;
        const TListBox& l = *f.SelectList;
        EXPECT_EQ(e.Left(), 8);
        EXPECT_EQ(e.Top(), lineTop);
        EXPECT_EQ(e.Width(), l.Width());
        EXPECT_EQ(l.Left(), 8);
        EXPECT_EQ(l.Top(), e.Top() + e.Height() + 8);
        const int W = f.ClientWidth(), H = f.ClientHeight();
        const int listBottom = l.Top() + l.Height();
        // Each layout ends the list at a different neighbour: the buttons below it, the buttons at
        // its right, or the window's own edges. Without buttons 16 pixels stay free below the
        // list, not 8.
        switch (f.ButtonLayout) {
        case bpBottom:
            EXPECT_EQ(listBottom, f.cancelbtn->Top() - 8);
            EXPECT_EQ(l.Left() + l.Width(), W - 8);
            break;
        case bpRight:
            EXPECT_EQ(listBottom, H - 8);
            EXPECT_EQ(l.Left() + l.Width(), f.cancelbtn->Left() - 8);
            break;
        case bpNone:
            EXPECT_EQ(listBottom, H - 16);
            EXPECT_EQ(l.Left() + l.Width(), W - 8);
            break;
        }
        // The checks above read the model's numbers; these two compare them with the real widgets,
        // so a resize that reaches one side alone is noticed.
        EXPECT_EQ(WidgetOf(&e)->geometry(), QRect(e.Left(), e.Top(), e.Width(), e.Height()));
        EXPECT_EQ(WidgetOf(&l)->geometry(), QRect(l.Left(), l.Top(), l.Width(), l.Height()));
    }
};

TEST_P(FilterLayout, LineAboveTheListAtBuildAndAfterAResize) {
    Host h;
    h.chooser->SetButtonPosition(GetParam().layout);
    h.chooser->SetShowTitle(GetParam().title);
    // Without it the drag below would have no border to pull.
    h.chooser->SetSizeable(true);
    TSelectForm& f = h.Shown();
    const int lineTop = GetParam().title ? 24 : 7; // the list's top in the described form
    ExpectPlaced(f, lineTop);
    // The window is 272 wide, and 8 free pixels at each side leave 256. With the buttons at the
    // right, the line ends 8 pixels before them, as the list does.
    EXPECT_EQ(f.filteredit->Width(), GetParam().layout == bpRight ? 173 : 256);
    // Takes hold 4 pixels inside the bottom right corner and pulls it 60 to the right and 40 down.
    // The same placing rules must hold afterwards, with the line as wide as the grown list.
    Drag(f, QPoint(f.ClientWidth() - 4, f.ClientHeight() - 4), {{60, 40}});
    EXPECT_EQ(f.ClientWidth(), 272 + 60);
    ExpectPlaced(f, lineTop);
    h.chooser->Hide();
}

INSTANTIATE_TEST_SUITE_P(Table, FilterLayout,
                         testing::Values(LayoutRow{"Bottom", bpBottom, false},
                                         LayoutRow{"BottomTitle", bpBottom, true},
                                         LayoutRow{"Right", bpRight, false},
                                         LayoutRow{"RightTitle", bpRight, true},
                                         LayoutRow{"None", bpNone, false}),
                         [](const testing::TestParamInfo<LayoutRow>& i) { return i.param.name; });

// ---- Enter as a double-click

struct EnterRow {
    const char* name;
    bool modeless;
    TButtonPosition layout;
    bool filter;
    bool activates;
    bool raised; // Enter raised OnDblClickItem
};
[[maybe_unused]] void PrintTo(const EnterRow& r, std::ostream* os) {
    *os << r.name;
}

class EnterActivates : public testing::TestWithParam<EnterRow> {};

TEST_P(EnterActivates, RaisesTheDoubleClickWhereEnterConfirmsNothing) {
    const EnterRow& row = GetParam();
    ChooserHost h(kCars);
    h.chooser->SetEnterActivates(row.activates);
    h.chooser->SetShowFilter(row.filter);
    h.chooser->SetButtonPosition(row.layout);
    TEventLog log(*h.chooser);
    // Makes BMW current by typing or by a click, then presses Enter. By the filter it is shown row
    // 0, yet the event has to name item 2 either way.
    const auto enterOnBMW = [&](TSelectForm& f) {
        if (row.filter)
            Type(f, "bm");
        else
            ClickItem(*f.SelectList, 2);
        // Choosing the item raises events of its own; they are dropped so that the count below is
        // that of Enter alone.
        log.events.clear();
        KeyTo(f, Qt::Key_Return);
    };
    if (row.modeless) {
        enterOnBMW(h.Shown());
        EXPECT_TRUE(h.chooser->FormInstance()->Visible());
        h.chooser->Hide();
    } else {
        ExecuteWith(*h.chooser, [&](TSelectForm& f) {
            enterOnBMW(f);
            // Where Enter confirms nothing the modal run is still going on, and it has to be
            // closed for ExecuteWith to return. With buttons, Enter has already set a result.
            if (f.ModalResult() == mrNone) CloseWindow(f);
        });
    }
    ASSERT_EQ(log.events.size(), row.raised ? 1u : 0u);
    if (row.raised) {
        EXPECT_EQ(log.events[0].kind, 'd');
        // The sender is the chooser's owner, not the chooser.
        EXPECT_EQ(log.events[0].sender, &h.owner);
        EXPECT_EQ(log.events[0].index, 2);
        EXPECT_EQ(log.events[0].text, "BMW");
    }
}

// The event is expected only where the property is on and Enter has no OK to press, in a modeless
// window or in one without buttons. The row with both buttons and the property shows that
// confirming goes first.
INSTANTIATE_TEST_SUITE_P(
    Table, EnterActivates,
    testing::Values(EnterRow{"ModelessList", true, bpBottom, false, true, true},
                    EnterRow{"ModelessFilterLine", true, bpRight, true, true, true},
                    EnterRow{"ModalWithoutButtons", false, bpNone, false, true, true},
                    EnterRow{"ModalWithButtonsConfirms", false, bpBottom, true, true, false},
                    EnterRow{"ModelessOff", true, bpBottom, false, false, false},
                    EnterRow{"ModalWithoutButtonsOff", false, bpNone, false, false, false}),
    [](const testing::TestParamInfo<EnterRow>& i) { return i.param.name; });

// As a double-click with AcceptDblClick does: the run ends with OK after the event.
TEST(EnterActivatesRun, WithoutButtonsAndAcceptDblClickEnterEndsTheRunWithOk) {
    ChooserHost h(kCars);
    h.chooser->SetEnterActivates(true);
    h.chooser->SetAcceptDblClick(true);
    h.chooser->SetButtonPosition(bpNone);
    TEventLog log(*h.chooser);
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        // The run starts on Volvo, so one Down makes Audi current, and the result cannot be
        // mistaken for the starting item.
        KeyTo(f, Qt::Key_Down);
        KeyTo(f, Qt::Key_Return);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(h.chooser->SelectedItem(), "Audi");
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.back().kind, 'd');
    EXPECT_TRUE(log.events.back().formVisible) << "the event runs before the run ends";
}

// A handler that takes the window down from inside the Enter it answers.
struct Hider : TObject {
    TChooselet* chooser = nullptr;
    int calls = 0;
    // The parameters have to match those of the double-click event, since the method is bound to
    // it directly.
    void DblClick(TObject*, int, AnsiString) {
        ++calls;
        // The window goes away while its own key press is still being handled, so the code that
        // raised the event may not touch the form afterwards.
        chooser->Hide();
    }
};

TEST(EnterActivatesRun, TheEventMayHideTheModelessWindow) {
    ChooserHost h(kCars);
    h.chooser->SetEnterActivates(true);
    Hider hider;
    hider.chooser = h.chooser;
    h.chooser->SetOnDblClickItem(TDblClickItemEvent(&hider, &Hider::DblClick));
    TSelectForm& f = h.Shown();
    // From here on f must not be used: the handler hides the chooser, and its form is gone.
    KeyTo(f, Qt::Key_Return);
    Pump();
    EXPECT_EQ(hider.calls, 1);
    EXPECT_EQ(h.chooser->FormInstance(), nullptr);
    // The chooser alone is left under its owner; the hidden window was not kept as a component.
    EXPECT_EQ(h.owner.ComponentCount(), 1);
}

} // namespace
