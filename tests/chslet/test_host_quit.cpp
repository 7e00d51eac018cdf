// Quitting while Execute runs: the run ends with mrCancel and the host's own main loop ends
// too, in a program on the platform (Application->Run) and in a plain Qt program
// (QApplication::exec), by quit or by exit. Each case is a program of its own: a child process
// with a time limit.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

enum class Host { Platform, PlainQt };

struct QuitRow {
    const char* name;
    Host host;
    void (*quit)();
};

void PrintTo(const QuitRow& r, std::ostream* os) {
    *os << r.name;
}

// The host's main loop; execute runs from a timer inside it. Returns once the loop ended.
void RunHost(Host host, TChooselet*& chooser, const std::function<void()>& execute) {
    if (host == Host::Platform) {
        TForm* main = nullptr;
        Application->CreateForm(main);
        if (Application->MainForm() != main) std::exit(3);
        chooser = new TChooselet(main);
        chooser->PickItems()->Add("one");
        QTimer::singleShot(0, execute);
        Application->Run();
    } else {
        QWidget window;
        window.show();
        chooser = new TChooselet(nullptr);
        chooser->PickItems()->Add("one");
        QTimer::singleShot(0, execute);
        if (QApplication::exec() != 0) std::exit(4);
    }
}

class HostQuit : public testing::TestWithParam<QuitRow> {};

TEST_P(HostQuit, EndsTheRunWithCancelAndTheHostsLoop) {
    EXPECT_EXIT(
        {
            alarm(5); // before ExecuteWith would end the run: a hang fails by SIGALRM
            TChooselet* chooser = nullptr;
            int result = -1;
            RunHost(GetParam().host, chooser, [&] {
                result = ExecuteWith(*chooser, [](TSelectForm&) { GetParam().quit(); });
            });
            std::exit(result == mrCancel ? 0 : 10 + result);
        },
        testing::ExitedWithCode(0), "");
}

// Asked to quit and then to run before the host's loop had its turn: the run ends at once, as
// a Qt dialog's would.
TEST_P(HostQuit, ARunAfterTheRequestEndsAtOnceWithCancel) {
    EXPECT_EXIT(
        {
            alarm(5);
            TChooselet* chooser = nullptr;
            int result = -1;
            RunHost(GetParam().host, chooser, [&] {
                GetParam().quit();
                result = chooser->Execute();
            });
            std::exit(result == mrCancel ? 0 : 10 + result);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostQuit,
    testing::Values(
        QuitRow{"PlatformHostTerminate", Host::Platform, [] { Application->Terminate(); }},
        QuitRow{"PlatformHostQtQuit", Host::Platform, [] { QCoreApplication::quit(); }},
        QuitRow{"PlainQtHostTerminate", Host::PlainQt, [] { Application->Terminate(); }},
        QuitRow{"PlainQtHostQtQuit", Host::PlainQt, [] { QCoreApplication::quit(); }},
        QuitRow{"PlatformHostQtExit", Host::Platform, [] { QCoreApplication::exit(0); }},
        QuitRow{"PlainQtHostQtExit", Host::PlainQt, [] { QCoreApplication::exit(0); }}),
    [](const testing::TestParamInfo<QuitRow>& i) { return i.param.name; });

} // namespace
