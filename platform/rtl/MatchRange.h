#pragma once
/// @file
/// The bytes of a text that a filter matched, for the view to highlight; and the stepping over
/// the text's characters that the matchers share (UTF-8; a byte that starts no valid sequence
/// is a character of its own, so any text can be walked and no range splits a character).

#include "rtl/Namespaces.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace chsl::rtl {

/// Bytes begin..end-1 of a text, as the matchers find them (the view takes TMatchSpan, and
/// rtl/MatchRanges.h has TMatchRange: another type, so another name).
struct TByteRange {
    int begin;
    int end;
    bool operator==(const TByteRange&) const = default;
};
using TByteRanges = std::vector<TByteRange>;

/// The length in bytes of the character at text[at] (at < text.size()): a whole valid UTF-8
/// sequence, or 1 for a byte that starts none.
size_t CharLength(std::string_view text, size_t at);

/// The code point of the character at text[at] and its length; an invalid byte gives
/// kNoCodePoint.
inline constexpr char32_t kNoCodePoint = 0xFFFFFFFFu;
char32_t DecodeChar(std::string_view text, size_t at, size_t& length);

/// Ranges sorted by begin, overlapping or touching ones joined.
void JoinRanges(TByteRanges& ranges);

} // namespace chsl::rtl
