/*
 * Decodes single UTF-8 characters and merges byte ranges in place. CharLength settles ASCII bytes
 * itself and leaves the rest to DecodeChar, whose checks decide what counts as one character.
 * JoinRanges works on ranges alone and needs no text.
 */
#include "rtl/MatchRange.h"

#include <algorithm>

namespace chsl::rtl {

char32_t DecodeChar(std::string_view text, size_t at, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    // Set first so that every failing return leaves 1 and a caller stepping by length still moves
    // on.
    length = 1;
    if (lead < 0x80) return lead;
    size_t n;
    char32_t cp, min;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2, cp = lead & 0x1Fu, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3, cp = lead & 0x0Fu, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4, cp = lead & 0x07u, min = 0x10000;
    else
        return kNoCodePoint;
    if (text.size() - at < n) return kNoCodePoint;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(k) & 0xC0u) != 0x80u) return kNoCodePoint;
        // For the bytes E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(k) & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no characters.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kNoCodePoint;
    length = n;
    return cp;
}

size_t CharLength(std::string_view text, size_t at) {
    if (static_cast<unsigned char>(text[at]) < 0x80) return 1;
    size_t length;
    DecodeChar(text, at, length);
    return length;
}

void JoinRanges(TByteRanges& ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const TByteRange& a, const TByteRange& b) { return a.begin < b.begin; });
    // kept never passes the element being read, so writing in place loses nothing: {5,7} {0,3}
    // {3,4} becomes {0,4} {5,7}.
    size_t kept = 0;
    for (const TByteRange& r : ranges) {
        if (kept > 0 && r.begin <= ranges[kept - 1].end)
            ranges[kept - 1].end = std::max(ranges[kept - 1].end, r.end);
        else
            ranges[kept++] = r;
    }
    ranges.resize(kept);
}

} // namespace chsl::rtl
