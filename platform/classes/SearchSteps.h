#pragma once
// The steps that the component model's searches take on this thread: the slots a name look-up
// probes, the places an owner's or a parent's list is searched. Their number per component is
// what keeps reading and freeing many components linear, so a test counts them to hold that
// deterministically, where a timing could not. Internal: counting is one increment.

#include <cstdint>

namespace chsl::classes {

inline thread_local uint64_t tSearchSteps = 0;

inline void CountSearchSteps(uint64_t n = 1) {
    tSearchSteps += n;
}

/// The steps counted on this thread so far.
inline uint64_t SearchSteps() {
    return tSearchSteps;
}

} // namespace chsl::classes
