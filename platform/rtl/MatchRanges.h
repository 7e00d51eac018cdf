#pragma once
/// @file
/// Where a filter's words lie in a text: the byte ranges a list shows as matched.

#include "rtl/Export.h"
#include "rtl/FilterWords.h"
#include "rtl/Namespaces.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace chsl::rtl {

/// Bytes Start..Start+Length-1 of a text.
struct TMatchRange {
    size_t Start = 0;
    size_t Length = 0;
    bool operator==(const TMatchRange&) const = default;
};

/// Every place in text where one of the words lies, folded as TFoldedWord::FoundIn compares,
/// ascending, with ranges that overlap or touch joined into one. Empty when no word is found
/// (also for a query without words). Each word counts wherever it lies, overlapping places
/// too, so a text that lacks one of the words still shows where the others are.
CHSL_API std::vector<TMatchRange> WordRanges(const TFilterWords& words, std::string_view text);

} // namespace chsl::rtl
