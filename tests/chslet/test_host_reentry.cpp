// Host code inside a run: the chooser's own operations, and the destruction of the chooser or
// its owner, called from the window's item events and from timers, modal and modeless. Each
// case runs in a child process with a time limit, since a fault here crashes or hangs.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Runs each row of a table in a child process and compares what is left afterwards with what the
// row expects. Scene builds an owner with one chooser and hooks its own methods to the item events
// and the error report. RunModal or RunModeless opens the window and sets the trigger off, which
// leads to Do; CheckWindow and the test body then read the guarded pointers, the counts and the
// collected reports. Checks gathers failures as text and turns them into the exit status, because
// an ordinary assertion failing in the child would not reach the parent.
enum class Trigger { Click, DblClick, Timer };
enum class Act { Hide, Show, Execute, DeleteChooser, DeleteOwner, HideThenShow };
// What is left of the chooser's window afterwards.
enum class Left { None, Same, New, Orphan };

struct Row {
    const char* name;
    bool modal;
    Trigger trigger;
    Act act;
    bool acceptDblClick;
    // Expected outcome.
    int result;          // modal runs only
    // Read only in modal rows whose chooser survives; in the other rows the 0 is a filler.
    int itemIndex;       // the captured ItemIndex, when the chooser lives on
    Left left;           // the window afterwards
    // Counts the chooser and its window alike: 2 with a window still shown, 1 with the chooser
    // alone or an orphaned window alone, 0 when a modal run's chooser was deleted.
    int ownerComponents; // -1: the owner is gone
    const char* report;  // the error the application reports, "" for none
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << r.name;
}

// A host form with one chooser; its item handler and its timer do the row's act once.
class Scene : public TObject {
public:
    explicit Scene(const Row& row) : FRow(row) {
        Owner = new TComponent(nullptr);
        OwnerAlive = Owner;
        Chooser = new TChooselet(Owner);
        ChooserAlive = Chooser;
        for (const char* item : {"Volvo", "Audi", "BMW", "Opel"})
            Chooser->PickItems()->Add(item);
        Chooser->SetAcceptDblClick(row.acceptDblClick);
        if (row.trigger == Trigger::Click)
            Chooser->SetOnClickItem(TClickItemEvent(this, &Scene::Item));
        if (row.trigger == Trigger::DblClick)
            Chooser->SetOnDblClickItem(TDblClickItemEvent(this, &Scene::Item));
        Application->OnException = TExceptionEvent(this, &Scene::Reported);
    }

    // Real input on the shown window, or a timer, sets the act off.
    void Trigger(TSelectForm& form) {
        // Both input triggers aim at index 2, "BMW", so rows started by a click expect ItemIndex 2
        // if the chooser lives on, while timer rows select nothing and expect 0.
        switch (FRow.trigger) {
        case Trigger::Click:
            return ClickItem(*form.SelectList, 2);
        case Trigger::DblClick:
            return DoubleClickItem(*form.SelectList, 2);
        case Trigger::Timer:
            // A timer of the host's own: it reports an error as the platform's dispatch does.
            QTimer::singleShot(0, [this] {
                // The timer's lambda is called straight from Qt's event loop, which exceptions
                // must not cross, so the refusal of Execute is caught here and ends up in
                // Reported.
                try {
                    Do();
                } catch (const std::exception& e) {
                    Application->HandleException(e);
                }
            });
            // The timer fires only when events are processed, so the pump has to come before the
            // return: RunModal looks at the form right afterwards.
            return Pump();
        }
    }

    void Item(TObject*, int, AnsiString) {
        // The test clicks once more on a window that is left, and that reaches this handler again
        // in click rows. Without the flag, HideThenShow would replace the new window a second
        // time.
        if (!FActed) Do();
    }
    // Appends instead of overwriting, so an error reported twice no longer equals the row's text
    // and fails the case.
    void Reported(TObject*, const std::exception& e) { Reports += e.what(); }

    // The raw pointers dangle once the act has deleted their objects. Test the guarded twin before
    // using one; deleting the owner takes the chooser with it, so both guards go null.
    TComponent* Owner;
    TGuarded<TComponent> OwnerAlive;
    TChooselet* Chooser;
    TGuarded<TChooselet> ChooserAlive;
    std::string Reports;

private:
    void Do() {
        // Set before the act, so an item event that arrives while the act is still running does
        // not start it again.
        FActed = true;
        switch (FRow.act) {
        case Act::Hide:
            return Chooser->Hide();
        case Act::Show:
            return Chooser->Show();
        case Act::Execute:
            Chooser->Execute(); // refused here: the error goes to the application's report
            return;
        case Act::DeleteChooser:
            delete Chooser;
            return;
        case Act::DeleteOwner:
            delete Owner;
            return;
        case Act::HideThenShow:
            Chooser->Hide();
            return Chooser->Show();
        }
    }
    // A reference, so the row must outlive the scene; the test passes its own parameter, which
    // does.
    const Row& FRow;
    bool FActed = false;
};

class Checks {
public:
    void Expect(bool ok, const std::string& what) {
        if (!ok) FProblems += what + "\n";
    }
    [[noreturn]] void Exit() {
        // The parent accepts any text on stderr and judges by the exit status alone; the text is
        // there to tell which expectation failed when the status is wrong.
        std::fputs(FProblems.c_str(), stderr);
        std::fflush(stderr);
        std::exit(FProblems.empty() ? 0 : 1);
    }

private:
    std::string FProblems;
};

int TopLevelWindows() {
    // Windows released with deleteLater stay alive until their deferred delete event is handled.
    // Handling those events first keeps a window that is already on its way out from being
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible() ? 1 : 0;
    return n;
}

// The modal run: the act, then OK from the user if the run is still going.
int RunModal(Scene& s) {
    TChooselet& chooser = *s.Chooser;
    return ExecuteWith(chooser, [&](TSelectForm& f) {
        // The act may destroy the form, so it is guarded before the trigger and tested first
        // afterwards. A result already set also skips the click: Hide from a click keeps its
        // mrCancel, while Show from a click leaves the run going and gets mrOk from this OK.
        TGuarded<TSelectForm> form(&f);
        s.Trigger(f);
        if (form && form->InModalRun() && form->ModalResult() == mrNone) ClickOn(*form->okbtn);
    });
}

void RunModeless(Scene& s, TGuarded<TSelectForm>& first) {
    s.Chooser->Show();
    // Must be taken before the trigger, since it is what tells the same window from a new one
    // later. Modal rows leave it null, so there any window counts as new.
    first = s.Chooser->FormInstance();
    WaitUntilUp(*first.Get());
    s.Trigger(*first.Get());
    Pump();
}

void CheckWindow(Checks& c, const Row& row, const Scene& s, TSelectForm* first) {
    const std::string at = std::string(row.name) + ": ";
    // The chooser may only be asked for its window while it lives; otherwise the window counts as
    // absent, also for an orphan that still exists.
    TSelectForm* now = s.ChooserAlive ? s.Chooser->FormInstance() : nullptr;
    switch (row.left) {
    case Left::None:
        // A deleted chooser passes here at once; a window it left behind would show up in the
        // owner's component count or in the final count of visible windows.
        c.Expect(!s.ChooserAlive || (!now && s.Chooser->BuildCount() == 0), at + "no window");
        break;
    case Left::Same:
        c.Expect(now && now == first && now->Visible(), at + "the same window, shown");
        break;
    case Left::New:
        c.Expect(now && now != first && now->Visible() && !now->InModalRun() &&
                     s.Chooser->BuildCount() == 1,
                 at + "a new modeless window");
        break;
    case Left::Orphan:
        // The order matters: only with the chooser gone and exactly one component left can
        // component 0 be taken for the window and cast.
        c.Expect(!s.ChooserAlive && s.OwnerAlive && s.Owner->ComponentCount() == 1 &&
                     static_cast<TSelectForm*>(s.Owner->Components(0))->Chooser.Get() == nullptr,
                 at + "the window stays with the owner, linked to no chooser");
        break;
    }
}

class HostReentry : public testing::TestWithParam<Row> {};

TEST_P(HostReentry, HasOneSoundOutcome) {
    const Row& row = GetParam();
    EXPECT_EXIT(
        {
            alarm(20); // a hang ends the child with SIGALRM
            Checks c;
            const std::string at = std::string(row.name) + ": ";
            const int windowsBefore = TopLevelWindows();
            Scene s(row);
            TGuarded<TSelectForm> first;
            if (row.modal) {
                const int result = RunModal(s);
                c.Expect(result == row.result, at + "result " + std::to_string(result));
            } else {
                RunModeless(s, first);
            }
            if (s.ChooserAlive && row.modal)
                c.Expect(s.Chooser->ItemIndex() == row.itemIndex,
                         at + "ItemIndex " + std::to_string(s.Chooser->ItemIndex()));
            CheckWindow(c, row, s, first.Get());
            const int components = s.OwnerAlive ? s.Owner->ComponentCount() : -1;
            c.Expect(components == row.ownerComponents,
                     at + "owner's components " + std::to_string(components));
            c.Expect(s.Reports == row.report, at + "reported '" + s.Reports + "'");
            // Whatever is left takes input and goes away with its owner.
            if (TSelectForm* f = s.ChooserAlive ? s.Chooser->FormInstance() : nullptr) {
                // Skipped for an orphan, which no living chooser can hand out; that window has to
                // go with the owner's deletion below.
                ClickItem(*f->SelectList, 1);
                s.Chooser->Hide();
            }
            delete s.OwnerAlive.Get();
            c.Expect(TopLevelWindows() == windowsBefore, at + "a window is left on the screen");
            c.Exit();
        },
        testing::ExitedWithCode(0), "");
}

// Compared as a whole with the collected reports, so the wording must match the exception's text
// exactly.
constexpr const char* kRefused = "Cannot make a visible window modal";
using T = Trigger;

// Rows that differ in one field show what decides the result: Hide from an accepted double click
// still gives mrOk, Hide from a plain click gives mrCancel, both with ItemIndex 2. The names
// become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, HostReentry,
    testing::Values(
        // During Execute.
        Row{"ModalHideFromAcceptedDblClick", true, T::DblClick, Act::Hide, true, mrOk, 2,
            Left::None, 1, ""},
        Row{"ModalHideFromClick", true, T::Click, Act::Hide, false, mrCancel, 2, Left::None, 1, ""},
        Row{"ModalHideFromTimer", true, T::Timer, Act::Hide, false, mrCancel, 0, Left::None, 1, ""},
        Row{"ModalShowFromClick", true, T::Click, Act::Show, false, mrOk, 2, Left::None, 1, ""},
        Row{"ModalExecuteFromDblClick", true, T::DblClick, Act::Execute, false, mrOk, 2, Left::None,
            1, kRefused},
        Row{"ModalExecuteFromTimer", true, T::Timer, Act::Execute, false, mrOk, 0, Left::None, 1,
            kRefused},
        Row{"ModalDeleteChooserFromAcceptedDblClick", true, T::DblClick, Act::DeleteChooser, true,
            mrOk, 0, Left::None, 0, ""},
        Row{"ModalDeleteChooserFromTimer", true, T::Timer, Act::DeleteChooser, false, mrCancel, 0,
            Left::None, 0, ""},
        Row{"ModalDeleteOwnerFromClick", true, T::Click, Act::DeleteOwner, false, mrCancel, 0,
            Left::None, -1, ""},
        Row{"ModalDeleteOwnerFromTimer", true, T::Timer, Act::DeleteOwner, false, mrCancel, 0,
            Left::None, -1, ""},
        Row{"ModalHideThenShowFromClick", true, T::Click, Act::HideThenShow, false, mrCancel, 2,
            Left::New, 2, ""},
        // After Show.
        Row{"ModelessHideFromDblClick", false, T::DblClick, Act::Hide, true, 0, 0, Left::None, 1,
            ""},
        Row{"ModelessHideFromTimer", false, T::Timer, Act::Hide, false, 0, 0, Left::None, 1, ""},
        Row{"ModelessShowFromClick", false, T::Click, Act::Show, false, 0, 0, Left::Same, 2, ""},
        Row{"ModelessExecuteFromClick", false, T::Click, Act::Execute, false, 0, 0, Left::None, 1,
            kRefused},
        Row{"ModelessDeleteChooserFromDblClick", false, T::DblClick, Act::DeleteChooser, false, 0,
            0, Left::Orphan, 1, ""},
        Row{"ModelessDeleteOwnerFromDblClick", false, T::DblClick, Act::DeleteOwner, false, 0, 0,
            Left::None, -1, ""},
        Row{"ModelessDeleteOwnerFromTimer", false, T::Timer, Act::DeleteOwner, false, 0, 0,
            Left::None, -1, ""},
        Row{"ModelessHideThenShowFromDblClick", false, T::DblClick, Act::HideThenShow, false, 0, 0,
            Left::New, 2, ""}),
    [](const testing::TestParamInfo<Row>& i) { return i.param.name; });

} // namespace
