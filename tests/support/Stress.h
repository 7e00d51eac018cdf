#pragma once
// How many cycles a stress test runs: the full 10,000 in the sanitizer build (CI's second pass,
// where leaks and stale accesses show), a few hundred (`plain`) in the plain build so the
// everyday suite stays quick. The environment variable CHSL_STRESS_CYCLES overrides both.

#include <cstdlib>

inline int StressCycles([[maybe_unused]] int plain = 300) {
    if (const char* text = std::getenv("CHSL_STRESS_CYCLES")) {
        const int n = std::atoi(text);
        if (n > 0) return n;
    }
#ifdef CHSL_FULL_STRESS
    return 10000;
#else
    return plain;
#endif
}
