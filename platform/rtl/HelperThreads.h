#pragma once
// Short-lived helper threads for one large piece of work (the sort of a large list, the filter's
// scan of one): started for it, as many as the process may run on, joined before the caller
// goes on, invisible to it. What they may touch: docs/threads.md.

#include "rtl/Namespaces.h"
#include <atomic>
#include <cstddef>
#include <functional>

namespace chsl::rtl {

// The processors this thread may run on (its affinity, as taskset sets it); at least 1.
size_t UsableProcessors();

// Runs work on `helpers` new threads and on the calling thread, and returns once every run has
// returned. A thread that cannot be started leaves its share to the others, so work must take
// its pieces from a shared counter (TPieces) rather than be handed a fixed share. The first
// exception a run raises is raised here, after the join.
void RunOnHelpers(size_t helpers, const std::function<void()>& work);

// Pieces 0..count-1 of a piece of work, each taken by exactly one of the threads that ask.
class TPieces {
public:
    explicit TPieces(size_t count) : FCount(count) {}
    // The next piece to do, or false once every piece was taken.
    bool Take(size_t& piece) {
        piece = FNext.fetch_add(1, std::memory_order_relaxed);
        return piece < FCount;
    }

private:
    const size_t FCount;
    std::atomic<size_t> FNext{0};
};

} // namespace chsl::rtl
