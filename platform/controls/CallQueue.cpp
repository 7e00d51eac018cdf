#include "controls/CallQueue.h"

#include <utility>

namespace chsl::controls {

bool TCallQueue::Post(std::function<void()> call) {
    const std::lock_guard<std::mutex> lock(FLock);
    if (FClosed) return false; // the call is destroyed by the caller's frame, outside the lock
    FCalls.push_back({FNext++, std::move(call)});
    return true;
}

int TCallQueue::RunPending(const std::function<void(const std::exception&)>& report) {
    uint64_t end;
    {
        const std::lock_guard<std::mutex> lock(FLock);
        end = FNext;
    }
    int ran = 0;
    for (;;) {
        std::function<void()> call;
        {
            const std::lock_guard<std::mutex> lock(FLock);
            if (FCalls.empty() || FCalls.front().serial >= end) break;
            call = std::move(FCalls.front().call);
            FCalls.pop_front();
        }
        ++ran;
        try {
            call();
        } catch (const std::exception& e) {
            report(e);
        }
    }
    return ran;
}

bool TCallQueue::Pending() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return !FCalls.empty();
}

void TCallQueue::Close() {
    std::deque<TEntry> dropped;
    {
        const std::lock_guard<std::mutex> lock(FLock);
        FClosed = true;
        dropped.swap(FCalls);
    }
    // destroyed here, outside the lock: a call's destructor may post (and is refused)
}

TCallQueue& ProgramCallQueue() {
    static TCallQueue* const queue = new TCallQueue; // never destroyed: see the header
    return *queue;
}

} // namespace chsl::controls
