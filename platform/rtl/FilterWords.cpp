#include "rtl/FilterWords.h"

#include "rtl/Assert.h"
#include "rtl/FoldCase.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace chsl::rtl {

// A byte with the 0x20 bit set in its folded first byte is looked for with that bit or-ed in:
// this maps both cases of a letter onto the lower one, and lets through a few other bytes
// (0x0D for '-'), which the full comparison then turns down. Any other byte folds only to
// itself and is compared as it is.
TFoldedWord::TFoldedWord(std::string_view word) : FText(word.size(), '\0') {
    CHSL_ASSERT(!word.empty(), "a filter word is never empty");
    std::transform(word.begin(), word.end(), FText.begin(),
                   [](char c) { return static_cast<char>(kFoldCase[c]); });
    FFirst = static_cast<unsigned char>(FText[0]);
    FMask = FFirst & 0x20u;
}

namespace {

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHighs = 0x8080808080808080u;

// A mark (high bit) on every byte of x that is zero, and maybe on some bytes above a zero
// byte; never none where one is.
uint64_t ZeroBytes(uint64_t x) {
    return (x - kOnes) & ~x & kHighs;
}

} // namespace

bool TFoldedWord::Verify(const unsigned char* p) const {
    const auto* const w = reinterpret_cast<const unsigned char*>(FText.data());
    for (size_t k = 0; k < FText.size(); ++k)
        if (kFoldCase.t[p[k]] != w[k]) return false;
    return true;
}

// Eight bytes at a time: the bytes that may start the word are marked at once, and each is
// then compared in full (which also turns down the false marks).
bool TFoldedWord::FoundIn(std::string_view text) const {
    const size_t n = FText.size();
    if (text.size() < n) return false;
    const auto* const base = reinterpret_cast<const unsigned char*>(text.data());
    const size_t starts = text.size() - n + 1; // the places where the word could start
    const uint64_t mask = kOnes * FMask, first = kOnes * FFirst;
    size_t at = 0;
    for (; at + 8 <= text.size() && at < starts; at += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, base + at, 8);
        if constexpr (std::endian::native == std::endian::big) chunk = __builtin_bswap64(chunk);
        for (uint64_t marks = ZeroBytes((chunk | mask) ^ first); marks; marks &= marks - 1) {
            const size_t i = at + static_cast<size_t>(std::countr_zero(marks)) / 8;
            if (i >= starts) return false;
            if (Verify(base + i)) return true;
        }
    }
    for (; at < starts; ++at)
        if ((base[at] | FMask) == FFirst && Verify(base + at)) return true;
    return false;
}

TFilterWords::TFilterWords(std::string_view query) {
    for (size_t at = 0; at < query.size();) {
        const size_t end = std::min(query.find(' ', at), query.size());
        if (end > at) FWords.emplace_back(query.substr(at, end - at));
        at = end + 1;
    }
    std::sort(FWords.begin(), FWords.end(), [](const TFoldedWord& a, const TFoldedWord& b) {
        return a.Text().size() != b.Text().size() ? a.Text().size() > b.Text().size()
                                                  : a.Text() < b.Text();
    });
    FWords.erase(std::unique(FWords.begin(), FWords.end()), FWords.end());
    if (!FWords.empty()) FMinLength = FWords.front().Text().size();
}

bool TFilterWords::MatchedBy(std::string_view text) const {
    if (text.size() < FMinLength) return false;
    for (const TFoldedWord& w : FWords)
        if (!w.FoundIn(text)) return false;
    return true;
}

bool TFilterWords::Implies(const TFilterWords& other) const {
    return std::all_of(other.FWords.begin(), other.FWords.end(), [&](const TFoldedWord& o) {
        return std::any_of(FWords.begin(), FWords.end(), [&](const TFoldedWord& w) {
            return w.Text().find(o.Text()) != std::string::npos;
        });
    });
}

} // namespace chsl::rtl
