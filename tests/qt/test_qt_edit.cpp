// The edit line on a real QLineEdit: typing reaches the model before OnChange, text from code
// raises nothing, the moving keys go to the linked list box while the edit keeps the focus,
// and Enter and Esc still reach the form's buttons. The test form's list: Audi, BMW, Ferrari,
// Opel, Volvo.

#include "support/Input.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

namespace {

using Events = std::vector<std::string>;

// Receives the edit's OnChange and appends to the form's own event list, so text changes, list
// clicks and button presses land in one sequence whose order the tests compare. Both pointers must
// be set before the first change, since Changed uses them unchecked.
struct TEditLog : TObject {
    TTestForm* form = nullptr;
    TEdit* edit = nullptr;
    bool filterList = false; // each change filters the form's list by the edit's text
    void Changed(TObject*) {
        // The text is read from the model, not from the Qt line, so an entry proves what the model
        // already held when the event came.
        form->events.push_back("change " + edit->Text());
        if (filterList) form->List->SetFilter(edit->Text());
    }
};

class EditPeer : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form = std::make_unique<TTestForm>(nullptr);
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(192, 8, 75, 21);
        log.form = form.get();
        log.edit = edit;
        edit->OnChange = TNotifyEvent(&log, &TEditLog::Changed);
        ShowAndWait(*form);
        // The cast gives null if the edit's widget is of another class; the fatal assertion then
        // ends SetUp, and the test body is not run.
        line = qobject_cast<QLineEdit*>(WidgetOf(edit));
        ASSERT_NE(line, nullptr);
        edit->SetFocus();
        ASSERT_TRUE(edit->Focused());
    }
    // Keys are sent to the window rather than to the line, so they land where the focus is;
    // SetUp's focus on the edit is what makes this type into it. Each char is its own click, so
    // the text must be ASCII.
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(WindowOf(*form), *c);
    }
    std::unique_ptr<TTestForm> form;
    TEdit* edit = nullptr;
    QLineEdit* line = nullptr;
    TEditLog log;
};

TEST_F(EditPeer, TypingUpdatesTheTextFirstThenRaisesOnChange) {
    Type("Li");
    KeyTo(*form, Qt::Key_Backspace);
    Type("b");
    EXPECT_EQ(edit->Text(), "Lb");
    // One event for each key: Backspace turns "Li" into "L", which is why "change L" appears
    // twice.
    EXPECT_EQ(form->events, (Events{"change L", "change Li", "change L", "change Lb"}));
}

TEST_F(EditPeer, TextFromCodeShowsAndRaisesNothing) {
    edit->SetText("from code");
    EXPECT_EQ(line->text(), QStringLiteral("from code"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("from code"));
    // A lone 0xE9 opens a UTF-8 sequence that never continues, so it can't survive a trip through
    // QString. The next check holds only while the model keeps its own bytes.
    edit->SetText("caf\xe9"); // not UTF-8: shown with a mark, kept byte for byte
    EXPECT_EQ(edit->Text(), "caf\xe9");
    EXPECT_TRUE(form->events.empty());
}

TEST_F(EditPeer, TheHintShowsInTheEmptyLineAndNamesIt) {
    edit->SetTextHint("Find");
    EXPECT_EQ(line->placeholderText(), QStringLiteral("Find"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Find"));
    Type("x");
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Find")) << "also once typed into";
    EXPECT_EQ(edit->TextHint(), "Find");
}

TEST_F(EditPeer, TypingInTheMiddleKeepsTheCursorWhereItIs) {
    edit->SetText("ac");
    // From the end of "ac", position 2, the cursor goes to 1, and typing "b" leaves it at 2.
    // Writing the text back with QLineEdit::setText on each change would throw it to the end, 3.
    KeyTo(*form, Qt::Key_Left);
    Type("b");
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_EQ(line->cursorPosition(), 2);
}

struct MoveCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int start;
    int current; // afterwards
};
[[maybe_unused]] void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class EditMovesTheList : public EditPeer, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EditMovesTheList, WhileTheEditKeepsTheFocusAndItsText) {
    const MoveCase& c = GetParam();
    edit->SetListBox(form->List);
    edit->SetText("abc");
    form->List->SetItemIndex(c.start);
    KeyTo(*form, c.key, c.mods);
    EXPECT_EQ(form->List->ItemIndex(), c.current);
    const Events clicked{"click " + std::to_string(c.current)};
    // SetItemIndex above raises no click, so a move from 1 to 2 logs just "click 2", and a row
    // with equal start and current expects an empty log.
    EXPECT_EQ(form->events, c.current != c.start ? clicked : Events{});
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->Text(), "abc");
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditMovesTheList,
    ::testing::Values(MoveCase{"Down", Qt::Key_Down, {}, 1, 2},
                      MoveCase{"Up", Qt::Key_Up, {}, 1, 0},
                      MoveCase{"PageDown", Qt::Key_PageDown, {}, 0, 4},
                      MoveCase{"PageUp", Qt::Key_PageUp, {}, 4, 0},
                      MoveCase{"CtrlEnd", Qt::Key_End, Qt::ControlModifier, 1, 4},
                      MoveCase{"CtrlHome", Qt::Key_Home, Qt::ControlModifier, 3, 0},
                      MoveCase{"HomeMovesTheCursorOnly", Qt::Key_Home, {}, 3, 3},
                      MoveCase{"CtrlDownIsNotForwarded", Qt::Key_Down, Qt::ControlModifier, 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EditPeer, WithoutALinkedListTheMovingKeysStayInTheEdit) {
    form->List->SetItemIndex(1);
    KeyTo(*form, Qt::Key_Down);
    EXPECT_EQ(form->List->ItemIndex(), 1);
    form->List->SetItemIndex(2);
    edit->SetListBox(form->List);
    // The edit still has this list linked when it is destroyed, so the next key press tests the
    // link and not just an unlinked edit.
    delete form->List; // the link reads null: the key goes nowhere
    form->List = nullptr;
    KeyTo(*form, Qt::Key_Down);
    EXPECT_TRUE(form->events.empty());
}

TEST_F(EditPeer, EnterAndEscReachTheFormsButtons) {
    KeyTo(*form, Qt::Key_Return);
    KeyTo(*form, Qt::Key_Escape);
    EXPECT_EQ(form->events, (Events{"ok", "cancel"}));
}

// The two foundations together: a line that filters the list and moves in it.
TEST_F(EditPeer, ALineThatFiltersTheListMovesAmongTheShownItems) {
    log.filterList = true;
    edit->SetListBox(form->List);
    form->List->SetItemIndex(0);
    // The filter runs inside OnChange. It hides Audi, the current item 0, and the current item
    // becomes Ferrari; indexes count in the full list, so that is 2 and not 0.
    Type("e"); // Ferrari, Opel
    EXPECT_EQ(form->List->ItemIndex(), 2);
    KeyTo(*form, Qt::Key_Down);
    EXPECT_EQ(form->List->ItemIndex(), 3);
    Type("l"); // Opel
    EXPECT_EQ(form->List->ViewCount(), 1);
    EXPECT_EQ(form->List->ItemIndex(), 3);
    // The filter's own move from 0 to 2 logs no click; only the Down key does.
    EXPECT_EQ(form->events, (Events{"change e", "click 3", "change el"}));
}

} // namespace
