/*
 * Keeps the ascending list of rows whose texts match a query, and keeps it current as the items
 * change. Apply compares the new words with the last ones and then keeps the rows, drops them, or
 * scans through ScanRows, over the kept rows alone when the query only narrows. Follow updates the
 * same rows after a change of the items and reports it in shown positions. With no words the list
 * stays empty, and positions are the row numbers themselves.
 */
#include "rtl/RowFilter.h"

#include "rtl/RowScan.h"

#include <algorithm>

namespace chsl::rtl {

namespace {

// The words of a TRowFilter put as the test of a scan.
class TWordsTest final : public TMatcher {
public:
    explicit TWordsTest(const TFilterWords& words) : FWords(words) {}
    bool TakesAll() const override { return FWords.Empty(); }
    bool Matches(std::string_view text) const override { return FWords.MatchedBy(text); }
    bool Narrows(const TMatcher&) const override { return false; }
    bool SameAs(const TMatcher&) const override { return false; }
    std::vector<TMatchSpan> Spans(std::string_view) const override { return {}; }

private:
    // Not owned: the words must outlive the test, which here is a temporary that ends with the
    // scan call.
    const TFilterWords& FWords;
};

} // namespace

std::vector<int> FilterRows(const TStrings& items, const TFilterWords& words, int first,
                            int count) {
    std::vector<int> rows;
    std::vector<std::vector<int>> parts;
    ScanRows(items, TWordsTest(words), {nullptr, first, count}, rows, parts);
    return rows;
}

// Scans into the spare rows and swaps them in: the last rows stay readable as the candidates.
void TRowFilter::Rescan(const TStrings& items, const TFilterWords& words, bool withinLast) {
    const TCandidates c = withinLast ? TCandidates{FRows.data(), 0, static_cast<int>(FRows.size())}
                                     : TCandidates{nullptr, 0, items.Count()};
    FLastScanned = c.Count;
    ScanRows(items, TWordsTest(words), c, FSpare, FParts);
    FRows.swap(FSpare);
}

void TRowFilter::Apply(const TStrings& items, std::string_view query) {
    TFilterWords words(query);
    const int count = items.Count();
    // The count reveals only a change in the number of items; texts replaced in place need Follow
    // or Invalidate first.
    const bool reuse = FValid && count == FItemCount && words.Implies(FWords);
    FLastScanned = 0;
    if (reuse && words == FWords) return;
    // After an empty query FRows holds nothing to narrow, so the next query with words scans all
    // items.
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
    // Swapping with a temporary frees the memory, which clear() would keep.
    std::vector<int>().swap(FRows);
    std::vector<int>().swap(FSpare);
    std::vector<std::vector<int>>().swap(FParts);
}

// With rows 2, 5, 9: row 4 or 5 gives 1, and row 10 gives 3, the end.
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
    // Set before any return, since Count() and the reuse check in Apply depend on it.
    FItemCount = items.Count();
    if (ShowsAll()) return c;
    if (!FValid || c.kind == TStringsChange::Reset) {
        Rescan(items, FWords, false);
        FValid = true;
        return TStringsChange{TStringsChange::Reset};
    }
    return FollowRows(FRows, items, TWordsTest(FWords), c);
}

std::optional<TStringsChange> TRowFilter::FollowChanged(const TStrings& items, int index,
                                                        int count) {
    return FollowRows(FRows, items, TWordsTest(FWords),
                      TStringsChange{TStringsChange::Changed, index, count});
}

} // namespace chsl::rtl
