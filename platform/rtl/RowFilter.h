#pragma once
/// @file
/// The rows of a list that a filter text lets through, in the list's order: the view that a
/// filtered list shows. Each call looks at the texts in place (TStrings::StringView); a query
/// that only narrows the last one (its words imply the last words) looks only at the rows the
/// last one kept. Large scans are shared out to the helper threads (rtl/HelperThreads, as many
/// as the process may run on), which read the list at the same time while the caller waits: its
/// StringView must allow that while nothing changes it (TStringList's does).

#include "rtl/Export.h"
#include "rtl/FilterWords.h"
#include "rtl/Namespaces.h"
#include "rtl/Strings.h"

#include <optional>
#include <vector>

namespace chsl::rtl {

/// The rows of items, from first, count of them, whose texts hold every word, ascending.
CHSL_API std::vector<int> FilterRows(const TStrings& items, const TFilterWords& words, int first,
                                     int count);

class CHSL_API TRowFilter {
public:
    /// Filters items by the words of query. The last result is reused (narrowed, or kept for
    /// the same words) only while the items are the ones it was made from: after a change of
    /// them, call Follow or Invalidate first.
    void Apply(const TStrings& items, std::string_view query);
    /// The items changed as described (after the change): the rows follow them, and the result
    /// is how the shown rows changed (positions among them), or nothing when no shown row did.
    std::optional<TStringsChange> Follow(const TStrings& items, const TStringsChange& change);
    /// The next Apply looks at every item.
    void Invalidate() { FValid = false; }

    const TFilterWords& Words() const { return FWords; }
    /// No words: every item is shown, and no list of rows is kept.
    bool ShowsAll() const { return FWords.Empty(); }
    int Count() const { return ShowsAll() ? FItemCount : static_cast<int>(FRows.size()); }
    /// The item shown at position k (0..Count()-1).
    int Row(int k) const { return ShowsAll() ? k : FRows[static_cast<size_t>(k)]; }
    /// The position at which item row is shown, or -1 when it is not.
    int PositionOf(int row) const;
    /// The texts the last Apply looked at (0 when it reused its result).
    int LastScanned() const { return FLastScanned; }

private:
    void Rescan(const TStrings& items, const TFilterWords& words, bool withinLast);
    void Release();
    int LowerBound(int row) const;
    std::optional<TStringsChange> FollowChanged(const TStrings& items, int index, int count);
    void Shift(int from, int by);

    TFilterWords FWords;
    std::vector<int> FRows;               ///< ascending; unused while ShowsAll
    std::vector<int> FSpare;              ///< the memory of the rows before, for the next scan
    std::vector<std::vector<int>> FParts; ///< each slice's rows during a scan
    int FItemCount = 0;                   ///< the items the rows were made from
    int FLastScanned = 0;
    bool FValid = false;
};

} // namespace chsl::rtl
