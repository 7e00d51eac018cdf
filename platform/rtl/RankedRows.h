#pragma once
/// @file
/// The rows of a list that a ranked matcher (rtl/Matcher.h, Ranked()) takes, best first, equal
/// scores in the list's order: the view of a ranked filter. The rows are kept twice: ranked,
/// for the view, and ascending, the candidates of a query that narrows this one (which then
/// looks only at them, in the list's order). Changes of the list are followed in place: rows
/// shift, and new or changed texts are scored and merged into the ranking, so items streamed
/// into a shown list cost a pass over the ranking, not a new scan of every item.

#include "rtl/Matcher.h"
#include "rtl/Namespaces.h"
#include "rtl/Strings.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace chsl::rtl {

class TRankedRows {
public:
    /// Ranks the items that m takes: all of them, or (withinLast) the rows of the last ranking.
    void Rank(const TStrings& items, const TMatcher& m, bool withinLast);
    /// The items changed as described (after the change), m being the matcher of the last
    /// Rank: the ranking follows them, and the result is how the shown rows changed (positions
    /// among them): one block inserted, removed or changed when the rows concerned are
    /// together in the ranking, else a Reset; nothing when no shown row changed.
    std::optional<TStringsChange> Follow(const TStrings& items, const TMatcher& m,
                                         const TStringsChange& change);
    /// No rows kept, nor memory for them.
    void Clear();

    int Count() const { return static_cast<int>(FRanked.size()); }
    /// The item shown at position k (0..Count()-1).
    int Row(int k) const { return FRanked[static_cast<size_t>(k)].row; }
    /// The position at which item row (of itemCount) is shown, or -1 when it is not.
    int PositionOf(int row, int itemCount) const;
    /// The texts the last Rank or Follow looked at.
    int LastScanned() const { return FLastScanned; }

    struct TEntry {
        uint64_t key; ///< ascending: the view's order (the score's bits, best first)
        int row;
    };

private:
    void Score(const TStrings& items, const TMatcher& m, const struct TRowCandidates& c);
    std::optional<TStringsChange> Replace(const TStrings& items, const TMatcher& m,
                                          const TStringsChange& c);

    std::vector<TEntry> FRanked; ///< the view's order
    std::vector<int> FRows;      ///< the same rows ascending
    std::vector<TEntry> FScored, FSpare;
    std::vector<std::vector<TEntry>> FParts;
    mutable std::vector<int> FPositions; ///< each item's position, made when first asked
    int FLastScanned = 0;
};

} // namespace chsl::rtl
