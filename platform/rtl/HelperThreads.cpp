/*
 * Runs one callable on the caller and its helpers at once, keeping the first exception until all
 * are joined.
 */
#include "rtl/HelperThreads.h"

#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace chsl::rtl {

size_t UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails where the kernel's mask is larger than cpu_set_t; the fallback may itself
    // return 0.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<size_t>(CPU_COUNT(&set));
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

void RunOnHelpers(size_t helpers, const std::function<void()>& work) {
    std::mutex mutex;
    std::exception_ptr error;
    // An exception leaving a thread's function would end the process.
    auto run = [&] {
        try {
            work();
        } catch (...) {
            std::lock_guard lock(mutex);
            if (!error) error = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    // Leaving with joinable threads would call std::terminate, so a failed start must still reach
    // the joins.
    try {
        threads.reserve(helpers);
        for (size_t i = 0; i < helpers; ++i)
            threads.emplace_back(run);
    } catch (const std::exception&) {
        // Fewer threads than asked for: the ones that run take the remaining pieces.
    }
    run();
    for (auto& t : threads)
        t.join();
    // The joins make reading error without the mutex sound.
    if (error) std::rethrow_exception(error);
}

} // namespace chsl::rtl
