#pragma once
// The rows of a list that a filter text lets through, as a matcher of the chosen mode sees
// them (rtl/Matcher.h): the view of a filtered list box. As TRowFilter does, a query that
// narrows the last one looks only at the rows the last one kept, and large scans are shared
// out to the helper threads. Rows are in the list's order, or best first for a ranked mode
// (ties in the list's order).

#include "rtl/Matcher.h"
#include "rtl/RankedRows.h"
#include "rtl/Strings.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace chsl::rtl {

class TMatchFilter {
public:
    TMatchFilter();
    TMatchFilter(TMatchFilter&&) noexcept;
    TMatchFilter& operator=(TMatchFilter&&) noexcept;
    ~TMatchFilter();
    /// Filters items by query in options' mode. The last result is reused (narrowed, or kept
    /// for the same query) only while the items are the ones it was made from: after a change
    /// of them, call Follow or Invalidate first.
    void Apply(const TStrings& items, std::string_view query, const TMatchOptions& options);
    /// The same with a matcher made elsewhere (not null).
    void Apply(const TStrings& items, std::unique_ptr<TMatcher> matcher);
    /// The items changed as described (after the change): the rows follow them, and the result
    /// is how the shown rows changed (positions among them), or nothing when no shown row did.
    std::optional<TStringsChange> Follow(const TStrings& items, const TStringsChange& change);
    /// The items at the ascending positions placed are new (after the change; the others kept
    /// their order): the rows follow, and the result holds the positions among the shown rows
    /// of the new ones shown, ascending, or nothing when the view started over (a ranked view does:
    /// it is scored anew). Costs the new items' matching and one pass over the rows.
    std::optional<std::vector<int>> FollowPlaced(const TStrings& items,
                                                 const std::vector<int>& placed);
    /// The next Apply looks at every item.
    void Invalidate() { FValid = false; }

    /// The matcher of the last Apply (for the matched parts of shown rows).
    const TMatcher& Matcher() const { return *FMatcher; }
    /// Every item is shown in the list's order, and no list of rows is kept.
    bool ShowsAll() const { return FMatcher->TakesAll(); }
    int Count() const {
        return ShowsAll() ? FItemCount
                          : (FRanked ? FRanking.Count() : static_cast<int>(FRows.size()));
    }
    /// The item shown at position k (0..Count()-1).
    int Row(int k) const {
        return ShowsAll() ? k : FRanked ? FRanking.Row(k) : FRows[static_cast<size_t>(k)];
    }
    /// The position at which item row is shown, or -1 when it is not.
    int PositionOf(int row) const;
    /// The texts the last Apply looked at (0 when it reused its result).
    int LastScanned() const { return FLastScanned; }

private:
    void Rescan(const TStrings& items, bool withinLast);
    void Release();

    std::unique_ptr<TMatcher> FMatcher;
    std::vector<int> FRows;  ///< ascending; unused while ShowsAll or ranked
    TRankedRows FRanking;    ///< the rows of a ranked matcher
    bool FRanked = false;    ///< the matcher ranks: FRanking holds the rows
    std::vector<int> FSpare; ///< the memory of the rows before, for the next scan
    std::vector<std::vector<int>> FParts;
    int FItemCount = 0;
    int FLastScanned = 0;
    bool FValid = false;
};

} // namespace chsl::rtl
