// The failure path of CHSL_ASSERT: one line naming the mistake, then abort for the debugger.
#include "rtl/Assert.h"

#include <cstdio>
#include <cstdlib>

void chsl_assert_failed(const char* condition, const char* message, const char* file,
                        int line) noexcept {
    std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, message, condition);
    std::abort();
}
