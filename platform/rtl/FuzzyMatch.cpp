#include "rtl/FuzzyMatch.h"

#include "rtl/FoldCase.h"

#include <algorithm>
#include <climits>

namespace chsl::rtl {

namespace {

constexpr int kMatch = 16;
constexpr int kConsecutive = 12;
constexpr int kStartBonus = 10;
constexpr int kWordBonus = 8;
constexpr int kCamelBonus = 7;
constexpr int kGapOpen = 2; // a gap of g bytes costs g + kGapOpen, at most kGapMax
constexpr int kGapMax = 15;
constexpr int kMaxScore = 65535;
constexpr int kNone = INT_MIN / 4; // no alignment; stays far below any score when lowered

bool Valid(int score) {
    return score > kNone / 2;
}

int Bonus(std::string_view t, size_t i) {
    if (i == 0) return kStartBonus;
    const auto p = static_cast<unsigned char>(t[i - 1]), c = static_cast<unsigned char>(t[i]);
    if (p == ' ' || p == '/' || p == '-' || p == '_' || p == '.') return kWordBonus;
    if (c >= 'A' && c <= 'Z' && p >= 'a' && p <= 'z') return kCamelBonus;
    return 0;
}

// One thread's scratch memory, reused from text to text, so a scan allocates nothing: the
// score rows, and each character's window and place in its word.
struct TScratch {
    std::vector<int> rows;
    std::vector<size_t> lo, hi, offsets;
};
thread_local TScratch tScratch;

} // namespace

TFuzzyWords::TFuzzyWords(std::string_view query, bool foldCase) : FFold(foldCase) {
    for (size_t at = 0; at < query.size();) {
        const size_t end = std::min(query.find(' ', at), query.size());
        if (end > at) {
            const std::string_view word = query.substr(at, end - at);
            TWord w;
            for (size_t k = 0; k < word.size(); k += w.sizes.back())
                w.sizes.push_back(static_cast<uint8_t>(CharLength(word, k)));
            w.text.resize(word.size());
            std::transform(word.begin(), word.end(), w.text.begin(),
                           [&](char c) { return FFold ? static_cast<char>(kFoldCase[c]) : c; });
            FWords.push_back(std::move(w));
        }
        at = end + 1;
    }
    std::sort(FWords.begin(), FWords.end(),
              [](const TWord& a, const TWord& b) { return a.text < b.text; });
    FWords.erase(std::unique(FWords.begin(), FWords.end()), FWords.end());
}

bool TFuzzyWords::CharAt(const TWord& w, size_t offset, size_t size, std::string_view text,
                         size_t at) const {
    if (text.size() - at < size) return false;
    for (size_t k = 0; k < size; ++k) {
        auto b = static_cast<unsigned char>(text[at + k]);
        if (FFold) b = kFoldCase.t[b];
        if (b != static_cast<unsigned char>(w.text[offset + k])) return false;
    }
    return true;
}

// The best alignment by dynamic programming: row j holds, for each byte i, the best score of
// the word's first j + 1 characters with character j matched at i. Character j can only stand
// between its first place in an alignment (the characters before it each at their first
// place) and its last (the ones after it each at their last), so each row is filled only
// there. A gap's cost grows by one a byte up to its cap, so the best predecessor of each byte
// follows from two running maxima (one lowered by a byte at each step, one not), and a row
// costs one pass over its window. All the rows are kept only for the ranges.
int TFuzzyWords::WordScore(const TWord& w, std::string_view text, TByteRanges* ranges) const {
    const size_t chars = w.sizes.size(), n = text.size();
    TScratch& s = tScratch;
    s.lo.resize(chars);
    s.hi.resize(chars);
    s.offsets.resize(chars);
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    auto at = [&](size_t j, size_t i) {
        if (w.sizes[j] != 1) return CharAt(w, s.offsets[j], w.sizes[j], text, i);
        const unsigned char b = FFold ? kFoldCase.t[bytes[i]] : bytes[i];
        return b == static_cast<unsigned char>(w.text[s.offsets[j]]);
    };
    size_t pos = 0;
    for (size_t j = 0, offset = 0; j < chars; offset += w.sizes[j++]) {
        s.offsets[j] = offset;
        while (pos < n && !at(j, pos))
            ++pos;
        if (pos == n) return -1;
        s.lo[j] = pos;
        pos += w.sizes[j];
    }
    for (size_t j = chars, limit = n; j-- > 0;) {
        size_t p = limit - w.sizes[j]; // an alignment exists: p >= lo[j]
        while (!at(j, p))
            --p;
        s.hi[j] = limit = p;
    }
    s.rows.resize(n * (ranges ? chars : 2));
    auto row = [&](size_t j) { return s.rows.data() + n * (ranges ? j : j % 2); };
    auto value = [&](size_t j, size_t i) {
        return i >= s.lo[j] && i <= s.hi[j] ? row(j)[i] : kNone;
    };
    for (size_t i = s.lo[0]; i <= s.hi[0]; ++i)
        row(0)[i] = at(0, i) ? kMatch + Bonus(text, i) : kNone;
    for (size_t j = 1; j < chars; ++j) {
        int* const cur = row(j);
        const size_t before = w.sizes[j - 1]; // a predecessor at p ends at p + before
        int lowered = kNone, best = kNone;    // over the ends e < i: prev - (i - e), prev
        for (size_t i = s.lo[j - 1] + before; i <= s.hi[j]; ++i) {
            const int ending = value(j - 1, i - before); // ends exactly at i
            if (i >= s.lo[j]) {
                int score = kNone;
                if (at(j, i)) {
                    const int from =
                        std::max({ending + kConsecutive, lowered - kGapOpen, best - kGapMax});
                    if (Valid(from)) score = from + kMatch + Bonus(text, i);
                }
                cur[i] = score;
            }
            lowered = std::max(lowered, ending) - 1;
            best = std::max(best, ending);
        }
    }
    const size_t last = chars - 1;
    size_t end = s.lo[last];
    for (size_t i = s.lo[last]; i <= s.hi[last]; ++i)
        if (row(last)[i] > row(last)[end]) end = i;
    const int total = row(last)[end];
    if (!Valid(total)) return -1; // not reached: the first places are an alignment
    if (!ranges) return total;
    // Back from the best end: a predecessor whose score explains this character's.
    for (size_t j = last, i = end;; --j) {
        ranges->push_back({static_cast<int>(i), static_cast<int>(i + w.sizes[j])});
        if (j == 0) break;
        const size_t size = w.sizes[j - 1];
        const int want = row(j)[i] - kMatch - Bonus(text, i);
        // Some predecessor ends at or before i (the character has a score): i >= size.
        size_t p = i - size;
        if (!Valid(value(j - 1, p)) || value(j - 1, p) + kConsecutive != want) {
            auto explains = [&](size_t q) {
                const int gap = static_cast<int>(i - (q + size));
                return Valid(value(j - 1, q)) &&
                       value(j - 1, q) - std::min(gap + kGapOpen, kGapMax) == want;
            };
            for (p = i - size - 1; !explains(p); --p) {
            }
        }
        i = p;
    }
    return total;
}

// The characters in order, each at its first place after the one before: a plain scan per
// character, byte by byte for the single-byte ones (most of a query).
bool TFuzzyWords::MatchedBy(std::string_view text) const {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    return std::all_of(FWords.begin(), FWords.end(), [&](const TWord& w) {
        size_t pos = 0;
        for (size_t j = 0, offset = 0; j < w.sizes.size(); offset += w.sizes[j++]) {
            if (w.sizes[j] == 1) {
                const auto c = static_cast<unsigned char>(w.text[offset]);
                if (FFold)
                    while (pos < n && kFoldCase.t[bytes[pos]] != c)
                        ++pos;
                else
                    while (pos < n && bytes[pos] != c)
                        ++pos;
            } else {
                while (pos < n && !CharAt(w, offset, w.sizes[j], text, pos))
                    ++pos;
            }
            if (pos == n) return false;
            pos += w.sizes[j];
        }
        return true;
    });
}

int TFuzzyWords::Score(std::string_view text) const {
    int total = 0;
    for (const TWord& w : FWords) {
        const int s = WordScore(w, text, nullptr);
        if (s < 0) return -1;
        total = std::min(total + s, kMaxScore);
    }
    return total;
}

TByteRanges TFuzzyWords::Ranges(std::string_view text) const {
    TByteRanges ranges;
    for (const TWord& w : FWords)
        if (WordScore(w, text, &ranges) < 0) return {};
    JoinRanges(ranges);
    return ranges;
}

bool TFuzzyWords::Contains(const TWord& outer, const TWord& inner) {
    size_t o = 0, oOffset = 0;
    for (size_t j = 0, offset = 0; j < inner.sizes.size(); offset += inner.sizes[j++]) {
        const std::string_view c(inner.text.data() + offset, inner.sizes[j]);
        while (o < outer.sizes.size() &&
               std::string_view(outer.text.data() + oOffset, outer.sizes[o]) != c)
            oOffset += outer.sizes[o++];
        if (o == outer.sizes.size()) return false;
        oOffset += outer.sizes[o++];
    }
    return true;
}

bool TFuzzyWords::Implies(const TFuzzyWords& before) const {
    if (FFold != before.FFold) return false;
    return std::all_of(before.FWords.begin(), before.FWords.end(), [&](const TWord& b) {
        return std::any_of(FWords.begin(), FWords.end(),
                           [&](const TWord& w) { return Contains(w, b); });
    });
}

uint32_t TFuzzyWords::RankKey(int score, size_t length) {
    const auto s = static_cast<uint32_t>(std::clamp(score, 0, kMaxScore));
    return (static_cast<uint32_t>(kMaxScore) - s) << 8 |
           static_cast<uint32_t>(std::min(length, size_t{255}));
}

} // namespace chsl::rtl
