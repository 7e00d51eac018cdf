/*
 * Checks that RunOnHelpers runs one callable once more than there are helpers, so that zero
 * helpers still do the work, and that the runs share a TPieces which hands out each piece number
 * once. The callables refer to locals of the test, so the results are read only after RunOnHelpers
 * has returned or thrown.
 */
#include "rtl/HelperThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(HelperThreads, EveryPieceIsDoneExactlyOnceWhateverTheNumberOfHelpers) {
    for (const size_t helpers : {size_t(0), size_t(1), size_t(7)}) {
        SCOPED_TRACE(helpers);
        constexpr size_t kPieces = 10000;
        std::vector<std::atomic<int>> done(kPieces);
        TPieces pieces(kPieces);
        RunOnHelpers(helpers, [&] {
            for (size_t p; pieces.Take(p);)
                done[p].fetch_add(1);
        });
        for (size_t p = 0; p < kPieces; ++p)
            ASSERT_EQ(done[p].load(), 1) << "piece " << p;
    }
}

TEST(HelperThreads, AnExceptionOfAnyRunIsRaisedAfterAllHaveReturned) {
    std::atomic<int> finished{0};
    TPieces pieces(100);
    EXPECT_THROW(RunOnHelpers(3,
                              [&] {
                                  // Piece 42 is handed out once, so one of the four runs throws
                                  // and skips its count.
                                  for (size_t p; pieces.Take(p);)
                                      if (p == 42) throw std::runtime_error("piece 42");
                                  finished.fetch_add(1);
                              }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 3); // the three runs that did not throw ran to their end
}

TEST(HelperThreads, AtLeastOneProcessorIsUsable) {
    EXPECT_GE(UsableProcessors(), 1u);
}

} // namespace
