// Calls queued from other threads for the user-interface thread, without a window system:
// order, exactly once, exceptions, nested message handling and a queue that closes while
// threads post.

#include "controls/CallQueue.h"
#include "controls/Forms.h"
#include "support/ExceptionLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 4;
constexpr int kCallsEach = 2000;

// Runs the program's queued calls until `done` holds (ProcessMessages runs them without a
// window system).
template <class F> void ProcessUntil(F done) {
    while (!done())
        Application->ProcessMessages();
}

TEST(QueuedCalls, FromManyThreadsRunOnceEachInEachThreadsOrder) {
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> ran{0};
    const auto mainThread = std::this_thread::get_id();
    std::atomic<bool> elsewhere{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int k = 0; k < kCallsEach; ++k)
                TApplication::QueueCall([&, t, k] {
                    if (std::this_thread::get_id() != mainThread) elsewhere = true;
                    seen[static_cast<size_t>(t)].push_back(k);
                    ++ran;
                });
        });
    ProcessUntil([&] { return ran == kThreads * kCallsEach; });
    for (std::thread& p : posters)
        p.join();
    Application->ProcessMessages(); // nothing is left to run twice
    EXPECT_EQ(ran, kThreads * kCallsEach);
    EXPECT_FALSE(elsewhere);
    for (const std::vector<int>& s : seen) {
        ASSERT_EQ(s.size(), size_t{kCallsEach});
        for (int k = 0; k < kCallsEach; ++k)
            ASSERT_EQ(s[static_cast<size_t>(k)], k);
    }
}

TEST(QueuedCalls, ANestedMessageLoopKeepsTheOrder) {
    std::vector<int> order;
    TApplication::QueueCall([&] {
        order.push_back(1);
        Application->ProcessMessages(); // a nested loop inside a call runs the calls after it
        order.push_back(2);
    });
    TApplication::QueueCall([&] { order.push_back(3); });
    TApplication::QueueCall([&] { order.push_back(4); });
    Application->ProcessMessages();
    Application->ProcessMessages();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4, 2}));
}

TEST(QueuedCalls, AnExceptionGoesToTheReportAndTheNextCallsRun) {
    const ExceptionLog log;
    int after = 0;
    TApplication::QueueCall([] { throw EInvalidOperation("queued call failed"); });
    TApplication::QueueCall([&] { ++after; });
    Application->ProcessMessages();
    EXPECT_EQ(log.messages, (std::vector<std::string>{"queued call failed"}));
    EXPECT_EQ(after, 1);
}

TEST(QueuedCalls, ACallQueuedWhileTheyRunWaitsForTheNextRound) {
    int rounds = 0, inner = 0;
    TApplication::QueueCall([&] {
        ++rounds;
        TApplication::QueueCall([&] { ++inner; });
    });
    Application->ProcessMessages();
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(inner, 0); // not in the same round: a call posting calls cannot starve the loop
    Application->ProcessMessages();
    EXPECT_EQ(inner, 1);
}

// A call's captures are destroyed once: after it ran, or unrun when the queue closes.
struct TCounted {
    std::atomic<int>& destroyed;
    ~TCounted() { ++destroyed; }
};

TEST(CallQueue, ClosingWhileThreadsPostRunsOrDestroysEachCallOnce) {
    TCallQueue queue;
    std::atomic<int> ran{0}, destroyed{0}, refused{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&] {
            while (!go) {
            }
            for (int k = 0; k < kCallsEach; ++k) {
                auto token = std::make_shared<TCounted>(destroyed);
                if (!queue.Post([token, &ran] { ++ran; })) ++refused;
            }
        });
    go = true;
    for (int round = 0; round < 50; ++round)
        queue.RunPending([](const std::exception&) {});
    queue.Close();
    for (std::thread& p : posters)
        p.join();
    EXPECT_FALSE(queue.Pending());
    EXPECT_EQ(queue.RunPending([](const std::exception&) {}), 0);
    EXPECT_EQ(destroyed, kThreads * kCallsEach);
    EXPECT_LE(ran + refused, kThreads * kCallsEach); // the rest waited and were dropped unrun
    EXPECT_FALSE(queue.Post([] {}));
}

TEST(CallQueue, AReportThatRaisesLeavesTheRestQueued) {
    TCallQueue queue;
    int second = 0;
    queue.Post([] { throw EInvalidOperation("first"); });
    queue.Post([&] { ++second; });
    EXPECT_THROW(queue.RunPending([](const std::exception& e) { throw e; }), std::exception);
    EXPECT_TRUE(queue.Pending());
    EXPECT_EQ(queue.RunPending([](const std::exception&) {}), 1);
    EXPECT_EQ(second, 1);
}

} // namespace
