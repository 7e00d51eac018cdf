// Actions beside OK and Cancel (AddAction): their buttons and keys on the real selection window,
// ending a modal run with their results or raising OnAction in a modeless one.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include "classes/Filer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<AnsiString>;
// The tests depend on this order: one Down from the first item lands on plan.odt, and index 2 is
// photo.jpg.
const Texts kFiles{"notes.txt", "plan.odt", "photo.jpg", "todo.md"};

// The window's action buttons, in the order they were added.
std::vector<TButton*> ActionButtons(TSelectForm& f) {
    std::vector<TButton*> buttons;
    // Positions in the result count buttons, not actions: an action without a caption adds nothing
    // here, so the two numberings agree only while no such action comes before one with a button.
    for (int i = 0; i < f.ControlCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(f.Controls(i)); b && b != f.okbtn && b != f.cancelbtn)
            buttons.push_back(b);
    return buttons;
}

// The actions get the indexes 0, 1 and 2 and the results 11, 12 and 13. OnAction reports the
// index, while Execute returns the result. ActionButtons finds two buttons, so its entry 1 is
// Delete.
struct Host : ChooserHost {
    Host() : ChooserHost(kFiles) {
        chooser->AddAction("&Edit", "Ctrl+E", 11);
        chooser->AddAction("Delete", "Delete", 12);
        chooser->AddAction("", "F2", 13); // a key alone
    }
};

// ---- modal runs

struct EndRow {
    const char* name;
    bool filter;
    // Runs inside the modal run, after Down has moved the choice, and must end that run; otherwise
    // only the time limit of ExecuteWith does.
    std::function<void(TSelectForm&)> act;
    int result;
};

TEST(Actions, ButtonsAndKeysEndTheRunWithTheirResultAndTheChoiceIsCaptured) {
    const EndRow rows[] = {
        {"the button", false, [](TSelectForm& f) { ClickOn(*ActionButtons(f)[1]); }, 12},
        {"its key in the list", false, [](TSelectForm& f) { KeyTo(f, Qt::Key_Delete); }, 12},
        {"a key alone", false, [](TSelectForm& f) { KeyTo(f, Qt::Key_F2); }, 13},
        {"the button's mnemonic", false,
         [](TSelectForm& f) { KeyTo(f, Qt::Key_E, Qt::AltModifier); }, 11},
        {"a Ctrl key from the filter line", true,
         [](TSelectForm& f) { KeyTo(f, Qt::Key_E, Qt::ControlModifier); }, 11},
        {"OK still OK", false, [](TSelectForm& f) { KeyTo(f, Qt::Key_Return); }, mrOk},
    };
    for (const EndRow& r : rows) {
        SCOPED_TRACE(r.name);
        // A new host for each row, so an index captured by one run cannot pass for the result of
        // the next.
        Host h;
        h.chooser->SetShowFilter(r.filter);
        const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
            // Moves the choice from item 0 to item 1. Index 1 afterwards shows that the choice was
            // read from the window, as it is neither the chooser's initial -1 nor the item the
            // window starts on.
            KeyTo(f, Qt::Key_Down);
            r.act(f);
        });
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(h.chooser->ItemIndex(), 1);
        EXPECT_EQ(h.chooser->SelectedItem(), "plan.odt");
        EXPECT_EQ(h.chooser->ItemData(), 1001);
    }
}

// The filter line keeps the keys it uses: Delete deletes a letter there, not the file.
TEST(Actions, KeysTheFocusedLineUsesStayWithTheLine) {
    // Delete is also the key of the action with result 12. The line goes from "pl", with the
    // cursor sent Home, to "l", and ModalResult is still zero before Escape, so the key edited the
    // text and did not reach the action.
    Host h;
    h.chooser->SetShowFilter(true);
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        auto* line = qobject_cast<QLineEdit*>(WidgetOf(f.filteredit));
        KeyTo(f, Qt::Key_P);
        KeyTo(f, Qt::Key_L);
        KeyTo(f, Qt::Key_Home);
        KeyTo(f, Qt::Key_Delete);
        EXPECT_EQ(line->text(), "l") << "Delete edited the line";
        EXPECT_FALSE(f.ModalResult());
        KeyTo(f, Qt::Key_Escape);
    });
    EXPECT_EQ(result, mrCancel);
}

// ---- layout

TEST(Actions, ButtonsStandLeftOfOkOrAboveCancelAndTheWindowWidensToHoldThem) {
    for (TButtonPosition where : {bpBottom, bpRight, bpNone}) {
        SCOPED_TRACE(where);
        Host h;
        h.chooser->SetButtonPosition(where);
        TSelectForm& f = h.Shown();
        const std::vector<TButton*> b = ActionButtons(f);
        ASSERT_EQ(b.size(), 2u) << "the key alone has no button";
        EXPECT_EQ(qobject_cast<QPushButton*>(WidgetOf(b[0]))->text(), "&Edit");
        for (TButton* x : b)
            EXPECT_EQ(x->Visible(), where != bpNone);
        // Hidden buttons have no arrangement to check, so this case ends with their visibility.
        if (where == bpNone) continue;
        const TRect edit = b[0]->BoundsRect(), del = b[1]->BoundsRect();
        const TRect ok = f.okbtn->BoundsRect(), cancel = f.cancelbtn->BoundsRect();
        if (where == bpBottom) {
            EXPECT_EQ(edit.Top, ok.Top);
            EXPECT_LT(edit.Right, del.Left) << "in the order added";
            EXPECT_LT(del.Right, ok.Left);
            EXPECT_GE(edit.Left, 8) << "inside the window: it widened";
            // The default window is 280 wide, of which the frame takes 8, leaving 272 for the
            // client area. Anything above that shows the window grew for the extra buttons.
            EXPECT_GT(f.ClientWidth(), 280 - 8);
            EXPECT_GE(f.MinTrackWidth, f.Width()) << "not smaller than the buttons need";
        } else {
            // In the right-hand column the actions share Cancel's left edge and width, and stack
            // downwards as Edit, Delete, Cancel.
            EXPECT_EQ(edit.Left, cancel.Left);
            EXPECT_LT(edit.Bottom, del.Top);
            EXPECT_LT(del.Bottom, cancel.Top);
            EXPECT_EQ(edit.Width(), cancel.Width());
        }
        h.chooser->Hide();
    }
}

// ---- modeless windows and the API's edges

TEST(Actions, AModelessWindowRaisesOnActionWithTheCurrentItemAndMayBeHiddenFromIt) {
    Host h;
    struct Seen {
        int action, index;
        AnsiString text;
    };
    std::vector<Seen> seen;
    h.chooser->SetOnAction([&](TObject* sender, int action, int index, AnsiString text) {
        EXPECT_EQ(sender, &h.owner);
        seen.push_back({action, index, text});
        // Action 0 is Edit, which the test triggers last. The event is recorded before Hide, so
        // the log is complete even though the window goes away during its own handler.
        if (action == 0) h.chooser->Hide();
    });
    h.chooser->Show();
    TSelectForm* f = h.chooser->FormInstance();
    Pump();
    // Selects photo.jpg for the three actions that follow. They are raised by key, button and key,
    // in the order 2, 1, 0, so the log also shows that each trigger reached its own action.
    ClickItem(*f->SelectList, 2);
    KeyTo(*f, Qt::Key_F2);
    ClickOn(*ActionButtons(*f)[1]);
    EXPECT_TRUE(f->Visible()) << "an action does not close a modeless window";
    KeyTo(*f, Qt::Key_E, Qt::ControlModifier); // hides it from its own handler
    Pump();
    // The chooser has let go of its window by now, so f must not be used from here on.
    EXPECT_EQ(h.chooser->FormInstance(), nullptr);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].action, 2);
    EXPECT_EQ(seen[1].action, 1);
    EXPECT_EQ(seen[2].action, 0);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.index, 2);
        EXPECT_EQ(s.text, "photo.jpg");
    }
    EXPECT_EQ(h.chooser->ItemIndex(), -1) << "a modeless window captures no results";
}

TEST(Actions, BadActionsAreRefusedAndActionsAreNotStored) {
    TComponent owner(nullptr);
    auto* c = new TChooselet(&owner);
    // Written while the chooser has no actions, then compared with the text written when it has
    // two. Equal texts show that actions leave no trace in the stored component.
    const AnsiString plain = WriteComponent(owner);
    struct Bad {
        const char* caption;
        const char* key;
        int result;
        const char* message;
    } const bad[] = {
        {"Go", "Ctrl+Nothing", 10, "'Ctrl+Nothing' names no key"},
        {"Go", "Return", 10, "'Return' is the window's own key"},
        {"Go", "Esc", 10, "'Esc' is the window's own key"},
        {"Go", "Ctrl+Return", 10, "'Ctrl+Return' is the window's own key"},
        {"", "", 10, "An action needs a caption or a key"},
        {"Go", "", mrNone, "An action's result cannot be mrNone"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.message);
        try {
            c->AddAction(b.caption, b.key, b.result);
            // Reached only when AddAction returns without throwing. An exception of another type
            // is not caught here and fails the test as a whole.
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), b.message);
        }
    }
    // A refused call must leave nothing behind. The indexes 0 and 1 returned below depend on that,
    // since they count from the first accepted action.
    EXPECT_EQ(c->ActionCount(), 0);
    EXPECT_EQ(c->AddAction("Go", "Shift+Enter", 10), 0) << "Enter with a modifier is free";
    EXPECT_EQ(c->AddAction("Stop", "", 11), 1);
    EXPECT_EQ(WriteComponent(owner), plain) << "actions are not stored";
    c->ClearActions();
    EXPECT_EQ(c->ActionCount(), 0);
}

} // namespace
