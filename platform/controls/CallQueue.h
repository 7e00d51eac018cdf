#pragma once
// The calls that other threads queue for the user-interface thread (TApplication::QueueCall):
// kept in order, each run exactly once, or destroyed unrun once the queue is closed.

#include "rtl/Namespaces.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

namespace chsl::controls {

class TCallQueue {
public:
    /// Thread-safe. Appends the call; false once the queue is closed (the call is then
    /// destroyed without running).
    bool Post(std::function<void()> call);
    /// On the user-interface thread: runs, in order, the calls that were queued when it began.
    /// They are taken one at a time, so a call that runs a nested message loop (which runs the
    /// queue too) keeps the order. An exception leaving a call goes to report; an exception
    /// leaving report ends the run, the calls after it stay queued. Returns how many ran.
    int RunPending(const std::function<void(const std::exception&)>& report);
    /// Thread-safe: whether calls wait.
    bool Pending() const;
    /// Destroys the waiting calls unrun and refuses new ones.
    void Close();

private:
    struct TEntry {
        uint64_t serial;
        std::function<void()> call;
    };
    mutable std::mutex FLock;
    std::deque<TEntry> FCalls;
    uint64_t FNext = 0;
    bool FClosed = false;
};

/// The program's queue, which lives to the end of the process (threads may still post while
/// the program ends).
TCallQueue& ProgramCallQueue();

} // namespace chsl::controls
