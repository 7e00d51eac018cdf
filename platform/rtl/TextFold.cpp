/*
 * Turns text into the form that is compared, in one pass from left to right. ASCII bytes go
 * through a table, valid longer sequences are decoded and folded by ICU, and ill-formed bytes are
 * copied. Whichever way a byte is written, its origin is recorded with it when asked for, so the
 * output and both origin arrays stay equally long. The two queries at the end scan a text without
 * changing it.
 */
#include "rtl/TextFold.h"

#include "rtl/FoldCase.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf8.h>

#include <cstring>

namespace chsl::rtl {

namespace {

// The canonical decomposition of c (UTF-16, at most a few characters), or 0 when c stays.
int32_t Decompose(UChar32 c, UChar (&buf)[32]) {
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&error);
    if (U_FAILURE(error)) return 0;
    const int32_t n = unorm2_getDecomposition(nfd, c, buf, 32, &error);
    // ICU gives a negative length for a character without a decomposition; that and a failure both
    // become 0, which sends FoldChar on with c itself.
    return U_FAILURE(error) || n < 0 ? 0 : n;
}

bool IsMark(UChar32 c) {
    return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

void Append(std::string& out, TFoldOrigins* origins, UChar32 c, uint32_t begin, uint32_t end) {
    char bytes[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(bytes), n, c); // c is a valid character
    out.append(bytes, static_cast<size_t>(n));
    if (!origins) return;
    // One entry per output byte, not per character: folding can change the encoded length, as when
    // the three-byte Kelvin sign U+212A becomes the single byte k.
    origins->Begin.insert(origins->Begin.end(), static_cast<size_t>(n), begin);
    origins->End.insert(origins->End.end(), static_cast<size_t>(n), end);
}

// One character of the text, at [begin, end), in its folded form.
void FoldChar(std::string& out, TFoldOrigins* origins, UChar32 c, TFoldHow how, uint32_t begin,
              uint32_t end) {
    UChar parts[32];
    const int32_t n = how.Accents ? Decompose(c, parts) : 0;
    if (n == 0) {
        // A mark written separately, such as U+0301 after e, has no decomposition and is dropped
        // here, so both spellings of é fold to e.
        if (how.Accents && IsMark(c)) return;
        return Append(out, origins, how.Case ? u_foldCase(c, U_FOLD_CASE_DEFAULT) : c, begin, end);
    }
    // For é (U+00E9) the parts are e and U+0301: the first is appended, the second skipped. The e
    // carries the range of the whole original character, two bytes.
    for (int32_t k = 0; k < n;) {
        UChar32 part;
        U16_NEXT(parts, k, n, part);
        if (IsMark(part)) continue;
        Append(out, origins, how.Case ? u_foldCase(part, U_FOLD_CASE_DEFAULT) : part, begin, end);
    }
}

void AppendByte(std::string& out, TFoldOrigins* origins, char b, uint32_t at) {
    out.push_back(b);
    if (!origins) return;
    origins->Begin.push_back(at);
    origins->End.push_back(at + 1);
}

} // namespace

void FoldText(std::string_view text, TFoldHow how, std::string& out, TFoldOrigins* origins) {
    out.clear();
    if (origins) origins->Begin.clear(), origins->End.clear();
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t begin = i;
        if (s[i] < 0x80) {
            const char b = static_cast<char>(how.Case ? kFoldCase.t[s[i]] : s[i]);
            AppendByte(out, origins, b, static_cast<uint32_t>(i++));
            continue;
        }
        UChar32 c;
        // Moves i past the sequence even when it is ill-formed, so the loop advances and begin to
        // i covers just the bytes consumed.
        U8_NEXT(s, i, length, c);
        if (c < 0) { // not UTF-8: the bytes as they are
            for (int32_t k = begin; k < i; ++k)
                AppendByte(out, origins, text[static_cast<size_t>(k)], static_cast<uint32_t>(k));
            continue;
        }
        FoldChar(out, origins, c, how, static_cast<uint32_t>(begin), static_cast<uint32_t>(i));
    }
}

bool HasNonAscii(std::string_view text) {
    const char* p = text.data();
    size_t n = text.size();
    uint64_t seen = 0;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t chunk;
        std::memcpy(&chunk, p, 8);
        seen |= chunk;
    }
    // The last one to seven bytes fall into the lowest byte of seen, whose high bit the mask also
    // tests.
    for (; n > 0; ++p, --n)
        seen |= static_cast<unsigned char>(*p);
    return (seen & 0x8080808080808080u) != 0;
}

bool HasUpperCase(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // Ill-formed sequences give a negative c and are passed over. Title-case letters such as
        // U+01C5 need their own test, as u_isupper is false for them.
        if (c >= 0 && (u_isupper(c) || u_istitle(c))) return true;
    }
    return false;
}

} // namespace chsl::rtl
