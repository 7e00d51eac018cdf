#include "rtl/MatchFilter.h"

#include "rtl/HelperThreads.h"
#include "rtl/RowScan.h"

#include <algorithm>

namespace chsl::rtl {

TMatchFilter::TMatchFilter() : FMatcher(MakeMatcher({}, {})) {}
TMatchFilter::TMatchFilter(TMatchFilter&&) noexcept = default;
TMatchFilter& TMatchFilter::operator=(TMatchFilter&&) noexcept = default;
TMatchFilter::~TMatchFilter() = default;

// Scans into the spare rows and swaps them in: the last rows stay readable as the candidates.
// Rows that were every item are scanned as the range they are, without reading the list of them.
void TMatchFilter::Rescan(const TStrings& items, bool withinLast) {
    withinLast = withinLast && FRows.size() < static_cast<size_t>(items.Count());
    const TCandidates c = withinLast ? TCandidates{FRows.data(), 0, static_cast<int>(FRows.size())}
                                     : TCandidates{nullptr, 0, items.Count()};
    FLastScanned = c.Count;
    ScanRows(items, *FMatcher, c, FSpare, FParts);
    FRows.swap(FSpare);
    FPositions.clear();
    if (FMatcher->Ranked()) Rank(items);
}

// Best first, ties in the list's order: the scores are taken once per row, on the helper
// threads for a large result.
void TMatchFilter::Rank(const TStrings& items) {
    std::sort(FRows.begin(), FRows.end());
    std::vector<double> scores(FRows.size());
    constexpr size_t kPiece = 16384;
    const size_t pieces = (FRows.size() + kPiece - 1) / kPiece;
    TPieces next(pieces);
    RunOnHelpers(std::min(pieces, UsableProcessors()) - (pieces > 0 ? 1 : 0), [&] {
        for (size_t k; next.Take(k);)
            for (size_t i = k * kPiece; i < std::min(FRows.size(), (k + 1) * kPiece); ++i)
                scores[i] = FMatcher->Score(items.StringView(FRows[i]));
    });
    std::vector<size_t> order(FRows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return scores[a] > scores[b]; });
    FSpare.clear();
    for (size_t i : order)
        FSpare.push_back(FRows[i]);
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
    std::vector<int>().swap(FPositions);
}

int TMatchFilter::PositionOf(int row) const {
    if (ShowsAll()) return row >= 0 && row < FItemCount ? row : -1;
    if (row < 0 || row >= FItemCount) return -1;
    if (!FMatcher->Ranked()) {
        const auto it = std::lower_bound(FRows.begin(), FRows.end(), row);
        return it != FRows.end() && *it == row ? static_cast<int>(it - FRows.begin()) : -1;
    }
    if (FPositions.empty()) {
        FPositions.assign(static_cast<size_t>(FItemCount), -1);
        for (size_t k = 0; k < FRows.size(); ++k)
            FPositions[static_cast<size_t>(FRows[k])] = static_cast<int>(k);
    }
    return FPositions[static_cast<size_t>(row)];
}

// A ranked view starts over on any change: a new row's place depends on every score.
std::optional<TStringsChange> TMatchFilter::Follow(const TStrings& items, const TStringsChange& c) {
    FItemCount = items.Count();
    if (ShowsAll()) return c;
    if (!FValid || c.kind == TStringsChange::Reset || FMatcher->Ranked()) {
        Rescan(items, false);
        FValid = true;
        return TStringsChange{TStringsChange::Reset};
    }
    return FollowRows(FRows, items, *FMatcher, c);
}

} // namespace chsl::rtl
