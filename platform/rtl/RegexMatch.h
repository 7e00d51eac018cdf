#pragma once
/// @file
/// Regular-expression matching of a filter text (PCRE2, compiled by its JIT where the machine
/// has one): the whole text is one pattern, found anywhere in an item (`^` and `$` anchor it to
/// the item's start and end). The pattern and the items are UTF-8; an item with invalid
/// sequences is still searched, those bytes matching no character. A pattern that does not
/// compile is invalid: it matches nothing, and tells why.

#include "rtl/MatchRange.h"
#include "rtl/Namespaces.h"

#include <memory>
#include <string>
#include <string_view>

namespace chsl::rtl {

class TRegexPattern {
public:
    explicit TRegexPattern(std::string_view pattern = {}, bool caseless = true);
    bool Empty() const { return FPattern.empty(); }
    bool Valid() const { return FCode != nullptr || Empty(); }
    /// Why the pattern does not compile, with the place ("missing closing parenthesis at
    /// offset 3"); empty for a valid pattern.
    const std::string& Error() const { return FError; }
    /// Whether the pattern is found in text; never for an invalid pattern. Threads may call
    /// it at the same time.
    bool MatchedBy(std::string_view text) const;
    /// Every match in text, left to right, not overlapping; empty ones left out.
    TByteRanges Ranges(std::string_view text) const;
    bool operator==(const TRegexPattern& other) const {
        return FPattern == other.FPattern && FCaseless == other.FCaseless;
    }

private:
    struct TCode;
    std::string FPattern;
    bool FCaseless = true;
    std::shared_ptr<const TCode> FCode; ///< null when empty or invalid; never changed once made
    std::string FError;
};

} // namespace chsl::rtl
