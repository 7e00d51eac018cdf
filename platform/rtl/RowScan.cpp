#include "rtl/RowScan.h"

#include "rtl/HelperThreads.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <typeinfo>

namespace chsl::rtl {

namespace {

constexpr int kRowsPerThread = 16384; // fewer rows than this are not worth a thread
constexpr size_t kMaxThreads = 8;
// Each thread's share comes in a few pieces, taken as the threads come: a helper that starts
// late (on a busy machine) leaves its pieces to the threads that run.
constexpr size_t kPiecesPerThread = 4;

// The texts are fetched a few rows ahead and their first bytes asked of memory at once: rows
// spread over a large list miss the caches, and the misses of several rows then overlap.
constexpr int kAhead = 8;

template <class TextOf>
void ScanPart(const TextOf& textOf, const TMatcher& test, const TCandidates& c, int begin, int end,
              std::vector<int>& out) {
    std::string_view ahead[kAhead];
    auto fetch = [&](int k) {
        const std::string_view t = textOf(c.At(k));
        __builtin_prefetch(t.data());
        ahead[k % kAhead] = t;
    };
    for (int k = begin; k < std::min(end, begin + kAhead); ++k)
        fetch(k);
    for (int k = begin; k < end; ++k) {
        const std::string_view text = ahead[k % kAhead];
        if (k + kAhead < end) fetch(k + kAhead);
        if (test.Matches(text)) out.push_back(c.At(k));
    }
}

// A plain TStringList (the list box's items) is read without a virtual call per row.
void ScanPart(const TStrings& items, const TMatcher& test, const TCandidates& c, int begin, int end,
              std::vector<int>& out) {
    if (typeid(items) == typeid(TStringList)) {
        const auto& list = static_cast<const TStringList&>(items);
        const auto textOf = [&list](int row) { return list.TStringList::StringView(row); };
        return ScanPart(textOf, test, c, begin, end, out);
    }
    const auto textOf = [&items](int row) { return items.StringView(row); };
    ScanPart(textOf, test, c, begin, end, out);
}

// One thread for each kRowsPerThread rows, one for each usable processor at most (the
// process's affinity, as taskset sets it, not the machine's count).
size_t ThreadsFor(int count) {
    const size_t wanted = static_cast<size_t>(count / kRowsPerThread);
    return std::clamp(wanted, size_t{1}, std::min(UsableProcessors(), kMaxThreads));
}

// The slices' rows, joined in order into out, each slice copied by the thread that takes it.
void Join(const std::vector<std::vector<int>>& parts, size_t helpers, std::vector<int>& out) {
    std::vector<size_t> at(parts.size() + 1, 0);
    for (size_t k = 0; k < parts.size(); ++k)
        at[k + 1] = at[k] + parts[k].size();
    out.resize(at.back());
    TPieces pieces(parts.size());
    RunOnHelpers(helpers, [&] {
        for (size_t k; pieces.Take(k);)
            if (!parts[k].empty())
                std::memcpy(out.data() + at[k], parts[k].data(), parts[k].size() * sizeof(int));
    });
}

} // namespace

// Consecutive slices of the candidates, scanned on the helper threads and the calling thread,
// each slice by the thread that took it. Each thread reads the items and writes only the rows
// of its slices. The vectors keep their memory from one scan to the next, so a keystroke
// neither grows nor faults in fresh arrays.
void ScanRows(const TStrings& items, const TMatcher& test, const TCandidates& c,
              std::vector<int>& out, std::vector<std::vector<int>>& parts) {
    const size_t threads = ThreadsFor(c.Count);
    out.clear();
    if (threads == 1) return ScanPart(items, test, c, 0, c.Count, out);
    const size_t slices = threads * kPiecesPerThread;
    auto bound = [&](size_t k) {
        return static_cast<int>(int64_t{c.Count} * static_cast<int64_t>(k) /
                                static_cast<int64_t>(slices));
    };
    parts.resize(slices);
    TPieces pieces(slices);
    RunOnHelpers(threads - 1, [&] {
        for (size_t k; pieces.Take(k);) {
            std::vector<int>& rows = parts[k];
            rows.clear();
            rows.reserve(static_cast<size_t>(bound(k + 1) - bound(k)));
            ScanPart(items, test, c, bound(k), bound(k + 1), rows);
        }
    });
    Join(parts, threads - 1, out);
}

namespace {

int LowerBound(const std::vector<int>& rows, int row) {
    return static_cast<int>(std::lower_bound(rows.begin(), rows.end(), row) - rows.begin());
}

void Shift(std::vector<int>& rows, int from, int by) {
    for (auto it = rows.begin() + from; it != rows.end(); ++it)
        *it += by;
}

std::vector<int> Scanned(const TStrings& items, const TMatcher& test, int first, int count) {
    std::vector<int> rows;
    std::vector<std::vector<int>> parts;
    ScanRows(items, test, {nullptr, first, count}, rows, parts);
    return rows;
}

// Changed texts may enter or leave the view. When the shown rows among them are the same,
// they changed in place; when only some came or only some went, that is an insertion or a
// removal; otherwise the view starts over.
std::optional<TStringsChange> FollowChanged(std::vector<int>& rows, const TStrings& items,
                                            const TMatcher& test, int index, int count) {
    const int pos = LowerBound(rows, index), end = LowerBound(rows, index + count);
    const std::vector<int> found = Scanned(items, test, index, count);
    const int before = end - pos, after = static_cast<int>(found.size());
    if (std::equal(found.begin(), found.end(), rows.begin() + pos, rows.begin() + end)) {
        if (after == 0) return std::nullopt;
        return TStringsChange{TStringsChange::Changed, pos, after};
    }
    rows.erase(rows.begin() + pos, rows.begin() + end);
    rows.insert(rows.begin() + pos, found.begin(), found.end());
    if (before == 0) return TStringsChange{TStringsChange::Inserted, pos, after};
    if (after == 0) return TStringsChange{TStringsChange::Removed, pos, before};
    return TStringsChange{TStringsChange::Reset};
}

} // namespace

std::optional<TStringsChange> FollowRows(std::vector<int>& rows, const TStrings& items,
                                         const TMatcher& test, const TStringsChange& c) {
    if (c.kind == TStringsChange::Changed)
        return FollowChanged(rows, items, test, c.index, c.count);
    const int pos = LowerBound(rows, c.index);
    if (c.kind == TStringsChange::Inserted) {
        Shift(rows, pos, c.count);
        const std::vector<int> found = Scanned(items, test, c.index, c.count);
        rows.insert(rows.begin() + pos, found.begin(), found.end());
        if (found.empty()) return std::nullopt;
        return TStringsChange{TStringsChange::Inserted, pos, static_cast<int>(found.size())};
    }
    const int end = LowerBound(rows, c.index + c.count);
    rows.erase(rows.begin() + pos, rows.begin() + end);
    Shift(rows, pos, -c.count);
    if (end == pos) return std::nullopt;
    return TStringsChange{TStringsChange::Removed, pos, end - pos};
}

} // namespace chsl::rtl
