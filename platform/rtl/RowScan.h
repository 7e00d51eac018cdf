#pragma once
// The scan behind the filtered lists (TRowFilter, TMatchFilter): the rows of a list that a
// matcher takes, large scans shared out to the helper threads, and how kept rows follow a
// change of the list.

#include "rtl/Matcher.h"
#include "rtl/Strings.h"

#include <optional>
#include <vector>

namespace chsl::rtl {

// The rows a scan looks at: count consecutive rows from first, or the listed ones.
struct TCandidates {
    const int* Listed;
    int First;
    int Count;
    int At(int k) const { return Listed ? Listed[k] : First + k; }
};

// The candidates that test takes, in the candidates' order, into out. The vectors keep their
// memory from one scan to the next (parts: each slice's rows).
void ScanRows(const TStrings& items, const TMatcher& test, const TCandidates& c,
              std::vector<int>& out, std::vector<std::vector<int>>& parts);

// rows (ascending, test's rows of the items before the change) follow an insertion, removal
// or change of texts; the result is how the shown rows changed, as TRowFilter::Follow says.
std::optional<TStringsChange> FollowRows(std::vector<int>& rows, const TStrings& items,
                                         const TMatcher& test, const TStringsChange& change);

} // namespace chsl::rtl
