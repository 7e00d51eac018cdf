#include "rtl/RowFilter.h"

#include "rtl/HelperThreads.h"

#include <algorithm>
#include <cstdint>

namespace chsl::rtl {

namespace {

constexpr int kRowsPerThread = 16384; // fewer rows than this are not worth a thread
constexpr size_t kMaxThreads = 8;
// Each thread's share comes in a few pieces, taken as the threads come: a helper that starts
// late (on a busy machine) leaves its pieces to the threads that run.
constexpr size_t kPiecesPerThread = 4;

// The rows a scan looks at: count consecutive rows from first, or the listed ones.
struct TCandidates {
    const int* listed;
    int first;
    int count;
    int At(int k) const { return listed ? listed[k] : first + k; }
};

void ScanPart(const TStrings& items, const TFilterWords& words, const TCandidates& c, int begin,
              int end, std::vector<int>& out) {
    for (int k = begin; k < end; ++k) {
        const int row = c.At(k);
        if (words.MatchedBy(items.StringView(row))) out.push_back(row);
    }
}

// One thread for each kRowsPerThread rows, one for each usable processor at most (the
// process's affinity, as taskset sets it, not the machine's count).
size_t ThreadsFor(int count) {
    const size_t wanted = static_cast<size_t>(count / kRowsPerThread);
    return std::clamp(wanted, size_t{1}, std::min(UsableProcessors(), kMaxThreads));
}

// Consecutive slices of the candidates, scanned on the helper threads and the calling thread,
// each slice by the thread that took it. Each thread reads the items and writes only the rows
// of its slices; the slices' rows are joined in order into out. The vectors keep their memory
// from one scan to the next, so a keystroke neither grows nor faults in fresh arrays.
void Scan(const TStrings& items, const TFilterWords& words, const TCandidates& c,
          std::vector<int>& out, std::vector<std::vector<int>>& found) {
    const size_t threads = ThreadsFor(c.count);
    out.clear();
    if (threads == 1) return ScanPart(items, words, c, 0, c.count, out);
    const size_t slices = threads * kPiecesPerThread;
    auto bound = [&](size_t k) {
        return static_cast<int>(int64_t{c.count} * static_cast<int64_t>(k) /
                                static_cast<int64_t>(slices));
    };
    found.resize(slices);
    TPieces pieces(slices);
    RunOnHelpers(threads - 1, [&] {
        for (size_t k; pieces.Take(k);) {
            std::vector<int>& rows = found[k];
            rows.clear();
            rows.reserve(static_cast<size_t>(bound(k + 1) - bound(k)));
            ScanPart(items, words, c, bound(k), bound(k + 1), rows);
        }
    });
    size_t total = 0;
    for (const std::vector<int>& rows : found)
        total += rows.size();
    out.reserve(total);
    for (const std::vector<int>& rows : found)
        out.insert(out.end(), rows.begin(), rows.end());
}

} // namespace

std::vector<int> FilterRows(const TStrings& items, const TFilterWords& words, int first,
                            int count) {
    std::vector<int> rows;
    std::vector<std::vector<int>> parts;
    Scan(items, words, {nullptr, first, count}, rows, parts);
    return rows;
}

// Scans into the spare rows and swaps them in: the last rows stay readable as the candidates.
void TRowFilter::Rescan(const TStrings& items, const TFilterWords& words, bool withinLast) {
    const TCandidates c = withinLast ? TCandidates{FRows.data(), 0, static_cast<int>(FRows.size())}
                                     : TCandidates{nullptr, 0, items.Count()};
    FLastScanned = c.count;
    Scan(items, words, c, FSpare, FParts);
    FRows.swap(FSpare);
}

void TRowFilter::Apply(const TStrings& items, std::string_view query) {
    TFilterWords words(query);
    const int count = items.Count();
    const bool reuse = FValid && count == FItemCount && words.Implies(FWords);
    FLastScanned = 0;
    if (reuse && words == FWords) return;
    if (words.Empty())
        Release();
    else
        Rescan(items, words, reuse && !FWords.Empty());
    FWords = std::move(words);
    FItemCount = count;
    FValid = true;
}

// Without words no rows are kept, and no memory for them.
void TRowFilter::Release() {
    std::vector<int>().swap(FRows);
    std::vector<int>().swap(FSpare);
    std::vector<std::vector<int>>().swap(FParts);
}

int TRowFilter::LowerBound(int row) const {
    return static_cast<int>(std::lower_bound(FRows.begin(), FRows.end(), row) - FRows.begin());
}

int TRowFilter::PositionOf(int row) const {
    if (ShowsAll()) return row >= 0 && row < FItemCount ? row : -1;
    const int k = LowerBound(row);
    return k < Count() && FRows[static_cast<size_t>(k)] == row ? k : -1;
}

void TRowFilter::Shift(int from, int by) {
    for (auto it = FRows.begin() + from; it != FRows.end(); ++it)
        *it += by;
}

std::optional<TStringsChange> TRowFilter::Follow(const TStrings& items, const TStringsChange& c) {
    FItemCount = items.Count();
    if (ShowsAll()) return c;
    if (!FValid || c.kind == TStringsChange::Reset) {
        Rescan(items, FWords, false);
        FValid = true;
        return TStringsChange{TStringsChange::Reset};
    }
    if (c.kind == TStringsChange::Changed) return FollowChanged(items, c.index, c.count);
    const int pos = LowerBound(c.index);
    if (c.kind == TStringsChange::Inserted) {
        Shift(pos, c.count);
        const std::vector<int> found = FilterRows(items, FWords, c.index, c.count);
        FRows.insert(FRows.begin() + pos, found.begin(), found.end());
        if (found.empty()) return std::nullopt;
        return TStringsChange{TStringsChange::Inserted, pos, static_cast<int>(found.size())};
    }
    const int end = LowerBound(c.index + c.count);
    FRows.erase(FRows.begin() + pos, FRows.begin() + end);
    Shift(pos, -c.count);
    if (end == pos) return std::nullopt;
    return TStringsChange{TStringsChange::Removed, pos, end - pos};
}

// Changed texts may enter or leave the view. When the shown rows among them are the same,
// they changed in place; when only some came or only some went, that is an insertion or a
// removal; otherwise the view starts over.
std::optional<TStringsChange> TRowFilter::FollowChanged(const TStrings& items, int index,
                                                        int count) {
    const int pos = LowerBound(index), end = LowerBound(index + count);
    const std::vector<int> found = FilterRows(items, FWords, index, count);
    const int before = end - pos, after = static_cast<int>(found.size());
    if (std::equal(found.begin(), found.end(), FRows.begin() + pos, FRows.begin() + end)) {
        if (after == 0) return std::nullopt;
        return TStringsChange{TStringsChange::Changed, pos, after};
    }
    FRows.erase(FRows.begin() + pos, FRows.begin() + end);
    FRows.insert(FRows.begin() + pos, found.begin(), found.end());
    if (before == 0) return TStringsChange{TStringsChange::Inserted, pos, after};
    if (after == 0) return TStringsChange{TStringsChange::Removed, pos, before};
    return TStringsChange{TStringsChange::Reset};
}

} // namespace chsl::rtl
