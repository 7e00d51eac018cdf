// Modal runs on real windows: how a run ends, its refusal of a visible form, the blocking of
// the program's other windows, nested runs, and buttons that cannot take Enter or Esc.

#include "support/Input.h"
#include "support/Modal.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <QtTest/QTest>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Runs forms modally and acts on them as a user would, from a callback that RunModal carries out
// while the run is on. The run's return value, the forms' event logs and the state of the real
// widgets then show what the input did. Some tests put input on a second window during the run to
// see it ignored, and repeat it afterwards to see it work. Tests that terminate the application
// swap in one of their own and put the saved one back.
class ModalRun : public WindowTest {};

// One way for a user to end a run: `act` is done during the run, and `result` is what the run must
// return.
struct EndCase {
    const char* proves;
    std::function<void(TTestForm&)> act;
    int result;
};
// Names the case in test listings.
[[maybe_unused]] void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.proves;
}

class ModalRunEnds : public WindowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ModalRunEnds, WithTheResultOfTheUsersAction) {
    TTestForm form(nullptr);
    const int result = RunModal(form, [&] { GetParam().act(form); });
    EXPECT_EQ(result, GetParam().result);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(WidgetOf(&form)->isVisible()); // hidden, not destroyed
    EXPECT_FALSE(form.InModalRun());
}

// The last argument turns `proves` into the test's name, so each text must be unique and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ModalRunEnds,
    ::testing::Values(
        EndCase{"MouseOnOk", [](TTestForm& f) { ClickOn(*f.okbtn); }, mrOk},
        EndCase{"MouseOnCancel", [](TTestForm& f) { ClickOn(*f.cancelbtn); }, mrCancel},
        EndCase{"EnterClicksDefault", [](TTestForm& f) { KeyTo(f, Qt::Key_Return); }, mrOk},
        EndCase{"KeypadEnterClicksDefault", [](TTestForm& f) { KeyTo(f, Qt::Key_Enter); }, mrOk},
        EndCase{"EscClicksCancel", [](TTestForm& f) { KeyTo(f, Qt::Key_Escape); }, mrCancel},
        EndCase{"EnterClicksTheFocusedButton",
                [](TTestForm& f) {
                    // With the focus on cancelbtn, Enter goes to that button and not to the
                    // default one, hence mrCancel where EnterClicksDefault gets mrOk.
                    f.cancelbtn->SetFocus();
                    KeyTo(f, Qt::Key_Return);
                },
                mrCancel},
        EndCase{"SpaceClicksTheFocusedButton",
                [](TTestForm& f) {
                    KeyTo(f, Qt::Key_Tab); // from the list (TabOrder 0) to okbtn
                    KeyTo(f, Qt::Key_Space);
                },
                mrOk},
        EndCase{"CloseButton", [](TTestForm& f) { CloseWindow(f); }, mrCancel},
        EndCase{"HandlerSetsModalResult",
                [](TTestForm& f) {
                    // What the handler sets wins over the button's own mrOk.
                    f.onOk = [&f] { f.SetModalResult(mrRetry); };
                    ClickOn(*f.okbtn);
                },
                mrRetry}),
    [](const auto& p) { return std::string(p.param.proves); });

TEST_F(ModalRun, TerminateEndsItWithCancel) {
    TApplication* saved = Application; // Terminate is for good: use an application of our own
    Application = new TApplication(nullptr);
    TTestForm form(nullptr);
    const int result = RunModal(form, [] { Application->Terminate(); });
    delete Application;
    Application = saved;
    EXPECT_EQ(result, mrCancel);
}

TEST_F(ModalRun, RefusesAVisibleFormAndLeavesItAsItWas) {
    TTestForm form(nullptr);
    ShowAndWait(form);
    // The refusal must come before anything is changed: the window is still shown and has not
    // become modal.
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
    EXPECT_TRUE(WidgetOf(&form)->isVisible());
    EXPECT_FALSE(WidgetOf(&form)->isModal());
}

TEST_F(ModalRun, TheFirstControlInTabOrderHasTheFocus) {
    TTestForm form(nullptr);
    form.List->SetTabOrder(5); // now okbtn (1), cancelbtn (2), List (5)
    RunModal(form, [&] {
        EXPECT_TRUE(form.okbtn->Focused());
        KeyTo(form, Qt::Key_Tab);
        EXPECT_TRUE(form.cancelbtn->Focused());
        KeyTo(form, Qt::Key_Tab);
        EXPECT_TRUE(form.List->Focused());
        KeyTo(form, Qt::Key_Escape);
    });
}

TEST_F(ModalRun, OtherWindowsTakeNoInputUntilItEnds) {
    TTestForm other(nullptr), dialog(nullptr);
    other.SetPosition(poDesigned);
    other.SetBounds(0, 0, other.Width(), other.Height());
    // Keeps this window above the dialog, so that a click without effect was blocked and did not
    // merely land on a window covering it.
    other.SetFormStyle(fsStayOnTop);
    ShowAndWait(other);
    dialog.SetPosition(poDesigned);
    dialog.SetBounds(400, 400, dialog.Width(), dialog.Height());
    RunModal(dialog, [&] {
        ClickOn(*other.okbtn);
        ClickItem(*other.List, 3);
        KeyTo(other, Qt::Key_Down);
        EXPECT_TRUE(other.events.empty());
        EXPECT_EQ(other.List->ItemIndex(), -1);
        ClickOn(*dialog.okbtn);
    });
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"ok"}));
    WaitUntilUp(other);
    ClickOn(*other.okbtn);
    ClickItem(*other.List, 3);
    // A single "ok" shows that the input given during the run was dropped, not kept and delivered
    // later.
    EXPECT_EQ(other.events, (std::vector<std::string>{"ok", "click 3"}));
}

TEST_F(ModalRun, NestedRunsEndInnermostFirst) {
    TTestForm outer(nullptr);
    TTestForm inner(nullptr);
    inner.SetPosition(poDesigned);
    inner.SetBounds(20, 20, inner.Width(), inner.Height());
    // No run has ended yet; the check after the click on okbtn expects this to be replaced.
    int innerResult = -1;
    outer.onOk = [&] {
        outer.SetModalResult(mrNone); // this click opens the inner run instead
        innerResult = RunModal(inner, [&] {
            ClickOn(*outer.cancelbtn); // blocked by the inner run
            KeyTo(inner, Qt::Key_Escape);
        });
    };
    const int outerResult = RunModal(outer, [&] {
        ClickOn(*outer.okbtn);
        // The inner run goes on inside okbtn's click handler, so ClickOn comes back here after
        // that run has ended and its result is stored.
        EXPECT_EQ(innerResult, mrCancel);
        // A "cancel" here would mean that the click on the outer form got through the inner run.
        EXPECT_EQ(outer.events, (std::vector<std::string>{"ok"}));
        WaitUntilUp(outer);
        KeyTo(outer, Qt::Key_Escape);
    });
    EXPECT_EQ(outerResult, mrCancel);
    EXPECT_EQ(inner.events, (std::vector<std::string>{"cancel"}));
}

TEST_F(ModalRun, HiddenOrDisabledButtonsTakeNeitherEnterNorEsc) {
    TTestForm form(nullptr);
    form.okbtn->Hide();
    form.cancelbtn->SetEnabled(false);
    const int result = RunModal(form, [&] {
        KeyTo(form, Qt::Key_Return);
        KeyTo(form, Qt::Key_Escape);
        // Neither key found a button to click, so the run is still on and needs the window's close
        // to end it.
        EXPECT_EQ(form.ModalResult(), mrNone);
        CloseWindow(form);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(form.events.empty());
}

TEST_F(ModalRun, AFormDestroyedFromItsOwnButtonsClickGoesSafely) {
    struct TKiller : TObject {
        TForm* victim = nullptr;
        void Kill(TObject*) { delete victim; }
    } killer;
    auto* form = new TTestForm(nullptr);
    killer.victim = form;
    form->okbtn->OnClick = TNotifyEvent(&killer, &TKiller::Kill);
    ShowAndWait(*form);
    // Taken before the click, as the form cannot be asked for its widget afterwards; the QPointer
    // turns null when the widget is destroyed.
    const QPointer<QWidget> window = WidgetOf(form);
    ClickOn(*form->okbtn); // Qt is still inside the button's event when the form goes
    // Lets a deletion that was put off until the button's event is over take place before the
    // check.
    Application->ProcessMessages();
    EXPECT_TRUE(window.isNull());
}

TEST_F(ModalRun, ClosingAModelessFormHidesItAndClosingTheMainFormEndsRun) {
    TApplication* saved = Application;
    Application = new TApplication(nullptr);
    TTestForm* main = nullptr;
    Application->CreateForm(main);
    TTestForm side(nullptr);
    ASSERT_EQ(Application->MainForm(), main);
    // Queued before Run, which blocks; the steps are carried out once its event loop is turning.
    QTimer::singleShot(0, [&] {
        WaitUntilUp(*main);
        ShowAndWait(side);
        CloseWindow(side);
        EXPECT_FALSE(side.Visible());
        EXPECT_NE(WidgetOf(&side), nullptr); // still built
        CloseWindow(*main);
    });
    // Terminates the application if closing the main form does not end Run, so that the test
    // cannot hang.
    const Reaper reaper(kReapMs, [] { Application->Terminate(); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    delete Application; // destroys the main form it owns
    Application = saved;
}

} // namespace
