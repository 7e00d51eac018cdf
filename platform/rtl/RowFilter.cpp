#include "rtl/RowFilter.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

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
// The slices' rows are joined in order.
std::vector<int> Scan(const TStrings& items, const TFilterWords& words, const TCandidates& c) {
    const int parts = PartsFor(c.count);
    auto bound = [&](int p) { return static_cast<int>(int64_t{c.count} * p / parts); };
    std::vector<std::vector<int>> found(static_cast<size_t>(parts));
    std::vector<std::exception_ptr> errors(static_cast<size_t>(parts));
    auto run = [&](int p) {
        try {
            ScanPart(items, words, c, bound(p), bound(p + 1), found[static_cast<size_t>(p)]);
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
    if (parts == 1) return std::move(found[0]);
    size_t total = 0;
    for (const auto& f : found)
        total += f.size();
    std::vector<int> rows;
    rows.reserve(total);
    for (const auto& f : found)
        rows.insert(rows.end(), f.begin(), f.end());
    return rows;
}

} // namespace

std::vector<int> FilterRows(const TStrings& items, const TFilterWords& words, int first,
                            int count) {
    return Scan(items, words, {nullptr, first, count});
}

std::vector<int> FilterRows(const TStrings& items, const TFilterWords& words,
                            const std::vector<int>& within) {
    return Scan(items, words, {within.data(), 0, static_cast<int>(within.size())});
}

void TRowFilter::Apply(const TStrings& items, std::string_view query) {
    TFilterWords words(query);
    const int count = items.Count();
    const bool reuse = FValid && count == FItemCount && words.Implies(FWords);
    FLastScanned = 0;
    if (reuse && words == FWords) return;
    if (words.Empty()) {
        std::vector<int>().swap(FRows);
    } else if (reuse && !FWords.Empty()) {
        FLastScanned = static_cast<int>(FRows.size());
        FRows = FilterRows(items, words, FRows);
    } else {
        FLastScanned = count;
        FRows = FilterRows(items, words, 0, count);
    }
    FWords = std::move(words);
    FItemCount = count;
    FValid = true;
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
        FRows = FilterRows(items, FWords, 0, FItemCount);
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
