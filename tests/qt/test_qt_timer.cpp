// The timer on Qt's event loop: it fires inside a modal run, stops when disabled, counts a new
// interval from the change, and a timer destroyed while its time is due, or by its own
// handler, raises nothing more.

#include "support/Modal.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"

#include "controls/ExtCtrls.h"

#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

class TimerPeer : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        timer = std::make_unique<TTimer>(nullptr);
        timer->SetInterval(20);
    }
    // Counts each tick, then does `then`.
    void OnEachTick(std::function<void()> then = {}) {
        timer->SetOnTimer(TNotifyEvent([this, then = std::move(then)](TObject* sender) {
            EXPECT_EQ(sender, timer.get());
            ++ticks;
            if (then) then();
        }));
    }
    std::unique_ptr<TTimer> timer;
    int ticks = 0;
};

TEST_F(TimerPeer, FiresDuringAModalRunAndItsHandlerCanEndIt) {
    TTestForm form(nullptr);
    OnEachTick([&] {
        if (ticks == 3) form.SetModalResult(mrOk);
    });
    EXPECT_EQ(RunModal(form, [] {}), mrOk);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimerPeer, DisabledInItsHandlerItFiresNoMore) {
    OnEachTick([this] { timer->SetEnabled(false); });
    QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 5000);
    QTest::qWait(200); // ten intervals
    EXPECT_EQ(ticks, 1);
    timer->SetEnabled(true); // on again: counts again
    QTRY_COMPARE_WITH_TIMEOUT(ticks, 2, 5000);
}

TEST_F(TimerPeer, ANewIntervalIsCountedFromTheChange) {
    timer->SetInterval(60000);
    OnEachTick();
    QTest::qWait(50);
    QElapsedTimer since;
    since.start();
    timer->SetInterval(30);
    QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 5000); // long before the minute
    EXPECT_GE(since.elapsed(), 25);            // and not before the new interval
}

TEST_F(TimerPeer, DestroyedWhileItsTimeIsDueItRaisesNothing) {
    int calls = 0;
    timer->SetInterval(1);
    timer->SetOnTimer(TNotifyEvent([&calls](TObject*) { ++calls; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // due, not yet dispatched
    timer.reset();
    QTest::qWait(100);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimerPeer, DestroyedByItsOwnHandlerItRaisesNothingMore) {
    timer->SetInterval(1);
    OnEachTick([this] {
        TTimer* self = timer.release();
        delete self;
    });
    QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 5000);
    QTest::qWait(100);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerPeer, AStoppedTimerDoesNotFireAfterItsOldInterval) {
    OnEachTick();
    timer->SetInterval(0); // stopped before its first tick
    QTest::qWait(200);
    EXPECT_EQ(ticks, 0);
    timer->SetOnTimer({}); // and a timer without a handler does not run at all
    timer->SetInterval(20);
    EXPECT_FALSE(timer->Running());
}

} // namespace
