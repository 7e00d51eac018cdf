#include "rtl/RowFilter.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

namespace chsl::rtl {

namespace {

constexpr int kRowsPerPart = 16384; // fewer rows than this are not worth a thread
constexpr unsigned kMaxParts = 8;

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

int PartsFor(int count) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned wanted = static_cast<unsigned>(count / kRowsPerPart);
    return static_cast<int>(std::clamp(wanted, 1u, std::min(cores, kMaxParts)));
}

// Consecutive slices of the candidates, one per part, each on a helper thread but the first,
// which the calling thread scans (it also scans a slice whose thread could not be started).
// The slices' rows are joined in order into out. The vectors keep their memory from one scan
// to the next, so a keystroke neither grows nor faults in fresh arrays.
void Scan(const TStrings& items, const TFilterWords& words, const TCandidates& c,
          std::vector<int>& out, std::vector<std::vector<int>>& found) {
    const int parts = PartsFor(c.count);
    out.clear();
    if (parts == 1) return ScanPart(items, words, c, 0, c.count, out);
    auto bound = [&](int p) { return static_cast<int>(int64_t{c.count} * p / parts); };
    found.resize(static_cast<size_t>(parts));
    std::vector<std::exception_ptr> errors(static_cast<size_t>(parts));
    auto run = [&](int p) {
        try {
            std::vector<int>& rows = found[static_cast<size_t>(p)];
            rows.clear();
            rows.reserve(static_cast<size_t>(bound(p + 1) - bound(p)));
            ScanPart(items, words, c, bound(p), bound(p + 1), rows);
        } catch (...) {
            errors[static_cast<size_t>(p)] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    std::vector<int> unstarted;
    helpers.reserve(static_cast<size_t>(parts));
    for (int p = 1; p < parts; ++p) {
        try {
            helpers.emplace_back(run, p);
        } catch (const std::system_error&) {
            unstarted.push_back(p);
        }
    }
    run(0);
    for (int p : unstarted)
        run(p);
    for (std::thread& t : helpers)
        t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
    size_t total = 0;
    for (int p = 0; p < parts; ++p)
        total += found[static_cast<size_t>(p)].size();
    out.reserve(total);
    for (int p = 0; p < parts; ++p)
        out.insert(out.end(), found[static_cast<size_t>(p)].begin(),
                   found[static_cast<size_t>(p)].end());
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
