#include "rtl/RankedRows.h"

#include "rtl/ScanSlices.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace chsl::rtl {

namespace {

using TEntry = TRankedRows::TEntry;

// Ascending keys for descending scores: the double's bits, ordered as numbers, inverted.
uint64_t KeyOf(double score) {
    const auto bits = std::bit_cast<uint64_t>(score);
    const uint64_t ascending = bits >> 63 ? ~bits : bits | uint64_t{1} << 63;
    return ~ascending;
}

bool Before(const TEntry& a, const TEntry& b) {
    return a.key != b.key ? a.key < b.key : a.row < b.row;
}

// A stable sort by key, eight bits a pass from the lowest, the passes whose byte is the same in
// every entry left out (a score takes a few of the eight): entries in the list's order keep it
// among equal keys. Linear, where a comparison sort of a million entries would take most of a
// keystroke's time.
void SortByKey(std::vector<TEntry>& v, std::vector<TEntry>& spare) {
    size_t counts[8][256] = {};
    for (const TEntry& e : v)
        for (unsigned b = 0; b < 8; ++b)
            ++counts[b][(e.key >> (8 * b)) & 0xFFu];
    for (unsigned b = 0; b < 8; ++b) {
        size_t* const c = counts[b];
        if (std::find(c, c + 256, v.size()) != c + 256) continue;
        size_t at = 0;
        for (size_t k = 0; k < 256; ++k)
            at += std::exchange(c[k], at);
        spare.resize(v.size());
        for (const TEntry& e : v)
            spare[c[(e.key >> (8 * b)) & 0xFFu]++] = e;
        v.swap(spare);
    }
}

// The positions of some entries in a ranking: whether they are one block.
struct TSpan {
    int first = -1, last = -1, count = 0;
    void Add(int k) {
        if (count++ == 0) first = k;
        last = k;
    }
    bool Block() const { return count > 0 && last - first + 1 == count; }
};

} // namespace

// The candidates that m takes with their keys, in the candidates' order, into FScored.
void TRankedRows::Score(const TStrings& items, const TMatcher& m, const TRowCandidates& c) {
    ScanSlices(c, FScored, FParts, [&](int row, std::vector<TEntry>& out) {
        const std::string_view text = items.StringView(row);
        if (m.Matches(text)) out.push_back({KeyOf(m.Score(text)), row});
    });
}

void TRankedRows::Rank(const TStrings& items, const TMatcher& m, bool withinLast) {
    const TRowCandidates c = withinLast
                                 ? TRowCandidates{FRows.data(), 0, static_cast<int>(FRows.size())}
                                 : TRowCandidates{nullptr, 0, items.Count()};
    FLastScanned = c.count;
    Score(items, m, c);
    FRows.resize(FScored.size());
    std::transform(FScored.begin(), FScored.end(), FRows.begin(),
                   [](const TEntry& e) { return e.row; });
    SortByKey(FScored, FSpare);
    FRanked.swap(FScored);
    FPositions.clear();
}

void TRankedRows::Clear() {
    for (std::vector<TEntry>* v : {&FRanked, &FScored, &FSpare})
        std::vector<TEntry>().swap(*v);
    std::vector<int>().swap(FRows);
    std::vector<std::vector<TEntry>>().swap(FParts);
    std::vector<int>().swap(FPositions);
}

int TRankedRows::PositionOf(int row, int itemCount) const {
    if (row < 0 || row >= itemCount) return -1;
    if (FPositions.size() != static_cast<size_t>(itemCount)) {
        FPositions.assign(static_cast<size_t>(itemCount), -1);
        for (int k = 0; k < Count(); ++k)
            FPositions[static_cast<size_t>(Row(k))] = k;
    }
    return FPositions[static_cast<size_t>(row)];
}

std::optional<TStringsChange> TRankedRows::Follow(const TStrings& items, const TMatcher& m,
                                                  const TStringsChange& c) {
    FPositions.clear();
    if (c.kind != TStringsChange::Reset) return Replace(items, m, c);
    Rank(items, m, false);
    return TStringsChange{TStringsChange::Reset};
}

// The rows index.. that the change concerns leave the ranking (before the change: count rows,
// none for an insertion) and come back scored (after it: none for a removal); the rows after
// them shift. The others keep their order, so the new entries merge in.
std::optional<TStringsChange> TRankedRows::Replace(const TStrings& items, const TMatcher& m,
                                                   const TStringsChange& c) {
    const int before = c.kind == TStringsChange::Inserted ? 0 : c.count;
    const int after = c.kind == TStringsChange::Removed ? 0 : c.count;
    const int end = c.index + before, shift = after - before;
    TSpan old;
    FSpare.clear();
    for (size_t k = 0; k < FRanked.size(); ++k) {
        const TEntry& e = FRanked[k];
        if (e.row >= c.index && e.row < end)
            old.Add(static_cast<int>(k));
        else
            FSpare.push_back({e.key, e.row < end ? e.row : e.row + shift});
    }
    const auto lower = [&](int row) { return std::lower_bound(FRows.begin(), FRows.end(), row); };
    const auto from = FRows.erase(lower(c.index), lower(end));
    std::for_each(from, FRows.end(), [&](int& row) { row += shift; });

    Score(items, m, {nullptr, c.index, after});
    std::vector<int> found(FScored.size());
    std::transform(FScored.begin(), FScored.end(), found.begin(),
                   [](const TEntry& e) { return e.row; });
    FRows.insert(lower(c.index), found.begin(), found.end());
    std::vector<TEntry> sortSpare;
    SortByKey(FScored, sortSpare);

    TSpan now;
    FRanked.resize(FSpare.size() + FScored.size());
    for (size_t k = 0, i = 0, j = 0; k < FRanked.size(); ++k) {
        if (j < FScored.size() && (i == FSpare.size() || Before(FScored[j], FSpare[i]))) {
            FRanked[k] = FScored[j++];
            now.Add(static_cast<int>(k));
        } else {
            FRanked[k] = FSpare[i++];
        }
    }
    FLastScanned = after;

    using K = TStringsChange;
    if (old.count == 0 && now.count == 0) return std::nullopt;
    if (old.count == 0 && now.Block()) return TStringsChange{K::Inserted, now.first, now.count};
    if (now.count == 0 && old.Block()) return TStringsChange{K::Removed, old.first, old.count};
    if (c.kind == K::Changed && old.Block() && now.Block() && old.first == now.first &&
        old.count == now.count)
        return TStringsChange{K::Changed, now.first, now.count};
    return TStringsChange{K::Reset};
}

} // namespace chsl::rtl
