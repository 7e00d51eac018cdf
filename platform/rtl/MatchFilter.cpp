#include "rtl/MatchFilter.h"

#include "rtl/HelperThreads.h"
#include "rtl/RowScan.h"

#include <algorithm>
#include <climits>

namespace chsl::rtl {

TMatchFilter::TMatchFilter() : FMatcher(MakeMatcher({}, {})) {}
TMatchFilter::TMatchFilter(TMatchFilter&&) noexcept = default;
TMatchFilter& TMatchFilter::operator=(TMatchFilter&&) noexcept = default;
TMatchFilter::~TMatchFilter() = default;

// Scans into the spare rows and swaps them in: the last rows stay readable as the candidates.
// A ranked matcher's rows are kept by the ranking (rtl/RankedRows.h), which narrows within its
// own last rows. Rows that were every item are scanned as the range they are, without reading
// the list of them.
void TMatchFilter::Rescan(const TStrings& items, bool withinLast) {
    FRanked = FMatcher->Ranked();
    if (FRanked) {
        std::vector<int>().swap(FRows);
        std::vector<int>().swap(FSpare);
        FRanking.Rank(items, *FMatcher, withinLast);
        FLastScanned = FRanking.LastScanned();
        return;
    }
    FRanking.Clear();
    withinLast = withinLast && FRows.size() < static_cast<size_t>(items.Count());
    const TCandidates c = withinLast ? TCandidates{FRows.data(), 0, static_cast<int>(FRows.size())}
                                     : TCandidates{nullptr, 0, items.Count()};
    FLastScanned = c.Count;
    ScanRows(items, *FMatcher, c, FSpare, FParts);
    FRows.swap(FSpare);
}

void TMatchFilter::Apply(const TStrings& items, std::string_view query,
                         const TMatchOptions& options) {
    Apply(items, MakeMatcher(query, options));
}

void TMatchFilter::Apply(const TStrings& items, std::unique_ptr<TMatcher> m) {
    const int count = items.Count();
    const bool valid = FValid && count == FItemCount;
    FLastScanned = 0;
    if (valid && m->SameAs(*FMatcher)) return;
    const bool withinLast = valid && !FMatcher->TakesAll() && m->Narrows(*FMatcher);
    FMatcher = std::move(m);
    FItemCount = count;
    FValid = true;
    if (FMatcher->TakesAll())
        Release();
    else
        Rescan(items, withinLast);
}

// Without a test no rows are kept, and no memory for them.
void TMatchFilter::Release() {
    std::vector<int>().swap(FRows);
    std::vector<int>().swap(FSpare);
    std::vector<std::vector<int>>().swap(FParts);
    FRanking.Clear();
    FRanked = false;
}

int TMatchFilter::PositionOf(int row) const {
    if (ShowsAll()) return row >= 0 && row < FItemCount ? row : -1;
    if (row < 0 || row >= FItemCount) return -1;
    if (FRanked) return FRanking.PositionOf(row, FItemCount);
    const auto it = std::lower_bound(FRows.begin(), FRows.end(), row);
    return it != FRows.end() && *it == row ? static_cast<int>(it - FRows.begin()) : -1;
}

// A ranked view follows in place: new rows are scored and merged into the ranking.
// An item that was at row r before is now at r plus the new items placed before it, those
// with fewer items there before them than r + 1 (placed[t] - t counts them for item t).
std::optional<std::vector<int>> TMatchFilter::FollowPlaced(const TStrings& items,
                                                           const std::vector<int>& placed) {
    FItemCount = items.Count();
    if (ShowsAll()) return placed;
    if (!FValid || FRanked) {
        Rescan(items, false);
        FValid = true;
        return std::nullopt;
    }
    std::vector<int> shown;
    FSpare.clear();
    FSpare.reserve(FRows.size() + placed.size());
    size_t t = 0;
    auto takeNew = [&](int upTo) { // the new items before the item that was at row upTo
        for (; t < placed.size() && placed[t] - static_cast<int>(t) <= upTo; ++t) {
            if (!FMatcher->Matches(items.StringView(placed[t]))) continue;
            shown.push_back(static_cast<int>(FSpare.size()));
            FSpare.push_back(placed[t]);
        }
    };
    for (const int row : FRows) {
        takeNew(row);
        FSpare.push_back(row + static_cast<int>(t));
    }
    takeNew(INT_MAX);
    FRows.swap(FSpare);
    return shown;
}

std::optional<TStringsChange> TMatchFilter::Follow(const TStrings& items, const TStringsChange& c) {
    FItemCount = items.Count();
    if (ShowsAll()) return c;
    if (FValid && FRanked) return FRanking.Follow(items, *FMatcher, c);
    if (!FValid || c.kind == TStringsChange::Reset) {
        Rescan(items, false);
        FValid = true;
        return TStringsChange{TStringsChange::Reset};
    }
    return FollowRows(FRows, items, *FMatcher, c);
}

} // namespace chsl::rtl
