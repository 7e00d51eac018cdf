/*
 * Finds a lower-case ASCII word in a text by testing its first and last bytes at each possible
 * start and comparing the middle only where both match. With SSE2 the starts are tested in blocks
 * of sixteen; the byte loop takes the remaining starts, or all of them without SSE2. Both loops
 * gather the high bits of the bytes they pass, which become the non-ASCII answer when the word is
 * not found.
 */
#include "rtl/AsciiSearch.h"

#include "rtl/Assert.h"
#include "rtl/FoldCase.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chsl::rtl {

namespace {

unsigned char LetterMask(unsigned char c) {
    // Or-ing 0x20 turns 'A' (0x41) into 'a' (0x61). Other bytes get no mask, since with one the
    // control byte 0x10 would pass for '0' (0x30).
    return c >= 'a' && c <= 'z' ? 0x20 : 0;
}

} // namespace

TAsciiWord::TAsciiWord(std::string_view folded) : FText(folded) {
    CHSL_ASSERT(!folded.empty(), "a filter word is never empty");
    FFirst = static_cast<unsigned char>(FText.front());
    FLast = static_cast<unsigned char>(FText.back());
    FFirstMask = LetterMask(FFirst);
    FLastMask = LetterMask(FLast);
}

bool TAsciiWord::Verify(const unsigned char* p) const {
    const auto* const w = reinterpret_cast<const unsigned char*>(FText.data());
    // The caller has matched both end bytes, so a word of one or two bytes passes without a
    // comparison.
    for (size_t k = 1; k + 1 < FText.size(); ++k)
        if (kFoldCase.t[p[k]] != w[k]) return false;
    return true;
}

bool TAsciiWord::FoundIn(std::string_view text, bool& nonAscii) const {
    const size_t n = FText.size(), size = text.size();
    const auto* const base = reinterpret_cast<const unsigned char*>(text.data());
    size_t at = 0;
    unsigned marked = 0;     // the high bits of the blocks read sixteen bytes at a time
    unsigned char bytes = 0; // the bytes read one at a time, or-ed
#if defined(__SSE2__)
    if (size >= n) {
        const __m128i first = _mm_set1_epi8(static_cast<char>(FFirst));
        const __m128i last = _mm_set1_epi8(static_cast<char>(FLast));
        const __m128i firstMask = _mm_set1_epi8(static_cast<char>(FFirstMask));
        const __m128i lastMask = _mm_set1_epi8(static_cast<char>(FLastMask));
        // Starts at..at+15, whose last bytes lie at at+n-1..at+n+14, all within the text.
        for (; at + n + 15 <= size; at += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at + n - 1));
            // Only the block at the starts is recorded; the bytes ahead of it in b are read again
            // by a later block or by the loops below.
            marked |= static_cast<unsigned>(_mm_movemask_epi8(a));
            const __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstMask), first),
                                              _mm_cmpeq_epi8(_mm_or_si128(b, lastMask), last));
            // Each set bit is a candidate start, taken lowest first; marks & (marks - 1) clears
            // the one just tried.
            for (auto marks = static_cast<unsigned>(_mm_movemask_epi8(hit)); marks;
                 marks &= marks - 1)
                if (Verify(base + at + static_cast<unsigned>(std::countr_zero(marks)))) return true;
        }
    }
#endif
    for (; at + n <= size; ++at) {
        bytes |= base[at];
        if ((base[at] | FFirstMask) == FFirst && (base[at + n - 1] | FLastMask) == FLast &&
            Verify(base + at))
            return true;
    }
    // For a 3-byte word in 20 bytes, one block covers starts 0 to 15, the loop above 16 and 17,
    // and this one reads bytes 18 and 19. A text shorter than the word is read here entirely.
    for (; at < size; ++at) // the bytes after the last place the word could start
        bytes |= base[at];
    nonAscii = marked != 0 || (bytes & 0x80u) != 0;
    return false;
}

} // namespace chsl::rtl
