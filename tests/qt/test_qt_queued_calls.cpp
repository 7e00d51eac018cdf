// Calls queued from other threads reach the user-interface thread inside Qt's event loop: during
// a modal run, inside a message box's own loop, after a loop ended (at the next message
// handling), and they wake a HandleMessage that waits for input.

#include "support/Modal.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include "classes/Guard.h"
#include "controls/WinApi.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

class QueuedCallsInQt : public WindowTest {};

TEST_F(QueuedCallsInQt, AThreadPostingDuringAModalRunIsHeardInOrderAndEndsIt) {
    constexpr int kCalls = 5000;
    TTestForm form(nullptr);
    std::vector<int> seen;
    std::thread poster;
    const auto mainThread = std::this_thread::get_id();
    bool elsewhere = false;
    const int result = RunModal(form, [&] {
        poster = std::thread([&] {
            for (int k = 0; k < kCalls; ++k)
                TApplication::QueueCall([&, k] {
                    elsewhere = elsewhere || std::this_thread::get_id() != mainThread;
                    seen.push_back(k);
                    if (k == kCalls - 1) form.SetModalResult(mrOk);
                });
        });
    });
    poster.join();
    EXPECT_EQ(result, mrOk);
    EXPECT_FALSE(elsewhere);
    ASSERT_EQ(seen.size(), size_t{kCalls});
    for (int k = 0; k < kCalls; ++k)
        ASSERT_EQ(seen[static_cast<size_t>(k)], k);
}

TEST_F(QueuedCallsInQt, AMessageBoxsOwnLoopRunsThem) {
    bool ran = false;
    std::thread poster;
    const int answer = [&] {
        QTimer::singleShot(0, [&] {
            poster = std::thread([&] {
                TApplication::QueueCall([&] {
                    ran = true;
                    EndModalRuns(); // the box: OK
                });
            });
        });
        const Reaper reaper;
        return MessageBox(nullptr, "waiting", "queued", MB_OKCANCEL);
    }();
    poster.join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(answer, IDOK);
}

TEST_F(QueuedCallsInQt, AWaitingHandleMessageWakesForACallFromAnotherThread) {
    std::atomic<bool> ran{false};
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        TApplication::QueueCall([&] { ran = true; });
    });
    const Reaper reaper(kReapMs, [] {}); // a wake-up that never came fails here, not by hanging
    while (!ran)
        Application->HandleMessage();
    poster.join();
    EXPECT_TRUE(ran);
}

TEST_F(QueuedCallsInQt, ACallQueuedAfterTheRunWaitsForTheNextMessagesAndRunsOnce) {
    TTestForm form(nullptr);
    EXPECT_EQ(RunModal(form, [&] { form.SetModalResult(mrOk); }), mrOk);
    int ran = 0;
    std::thread([&] { TApplication::QueueCall([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0); // no loop runs: it waits
    Pump();
    EXPECT_EQ(ran, 1);
    Pump();
    EXPECT_EQ(ran, 1);
}

// The usual way to post about an object that may go: a guarded reference on the user-interface
// thread, looked at in the call.
TEST_F(QueuedCallsInQt, CallsAboutAFormDestroyedWhileAThreadPostsFindItGone) {
    auto* form = new TTestForm(nullptr);
    ShowAndWait(*form);
    const TGuarded<TForm> target(form);
    std::atomic<bool> stop{false};
    std::atomic<int> posted{0};
    int reached = 0, foundGone = 0;
    std::thread poster([&] {
        while (!stop) {
            TApplication::QueueCall([&] { target ? ++reached : ++foundGone; }); // read here only
            ++posted;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    while (reached < 20)
        Application->ProcessMessages();
    delete form;
    while (foundGone < 20)
        Application->ProcessMessages();
    stop = true;
    poster.join();
    Pump();
    EXPECT_EQ(reached + foundGone, posted.load());
}

} // namespace
