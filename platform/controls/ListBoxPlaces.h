#pragma once
// A list box peer that follows items inserted at several places at once (a sorted batch merged
// into a shown list) without reloading its rows: the current row, the selection and the view's
// place stay as they are. A peer without it reloads its rows for such a change.

#include "rtl/Namespaces.h"

#include <vector>

namespace chsl::controls {

class TListBoxPlacesPeer {
public:
    /// New rows are at the ascending positions rows of the view (after the change); the rows
    /// before kept their order.
    virtual void ItemsPlaced(const std::vector<int>& rows) = 0;

protected:
    ~TListBoxPlacesPeer() = default;
};

} // namespace chsl::controls
