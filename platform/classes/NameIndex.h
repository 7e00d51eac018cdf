#pragma once
/// @file
/// The names of an owner's components, for finding one by name without case in constant time.
/// A flat table with linear probing: a look-up for a name that is not there, as every naming
/// during a read is, touches only the table and none of the components, and removing a
/// component finds its slot by the pointer, so freeing many components stays cheap too.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace chsl::classes {

class TComponent;

class CHSL_API TNameIndex {
public:
    /// The component whose name equals name without case; null if none.
    TComponent* Find(std::string_view name) const;
    /// Adds a component under its current name, which is not empty and not yet indexed.
    void Add(TComponent* c);
    /// Removes a component indexed under its current name; nothing if it is not there.
    void Remove(TComponent* c);
    void Clear() { *this = {}; }
    size_t Count() const { return FCount; }

private:
    struct TSlot {
        size_t hash = 0;
        TComponent* component = nullptr; ///< null: free
    };
    size_t Home(size_t hash) const;
    size_t Next(size_t i) const { return (i + 1) & (FSlots.size() - 1); }
    void Place(const TSlot& slot);
    void Grow();

    std::vector<TSlot> FSlots; ///< empty, or a power of two in size and at most half full
    unsigned FShift = 0;       ///< 64 less the table's size in bits
    size_t FCount = 0;
};

} // namespace chsl::classes
