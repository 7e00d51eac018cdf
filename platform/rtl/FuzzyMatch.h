#pragma once
/// @file
/// Fuzzy matching of a filter text: each word (the pieces between spaces) matches a text that
/// holds its characters in the same order, with anything between them; a text must match
/// every word. Letters compare without case (ASCII) unless the matcher is made case-sensitive.
///
/// Matching texts are ranked by a score, the sum over the words of the best alignment of each:
/// - every matched character: 16;
/// - a character right after the one matched before it (consecutive): +12;
/// - a character at a word start: +10 at the text's start, +8 after a space, '/', '-', '_' or
///   '.', +7 for an upper-case letter after a lower-case one (camelCase);
/// - a gap of g skipped bytes between two matched characters: -(g + 2), at most -15.
/// A higher score is shown first; equal scores show the shorter text first (in bytes, up to
/// 255), then keep the list's order. The score is at most 65535 (longer queries saturate).

#include "rtl/MatchRange.h"
#include "rtl/Namespaces.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chsl::rtl {

class TFuzzyWords {
public:
    explicit TFuzzyWords(std::string_view query = {}, bool foldCase = true);
    bool Empty() const { return FWords.empty(); }
    /// Whether text matches (its characters in order), without scoring it.
    bool MatchedBy(std::string_view text) const;
    /// The score of text's best alignment, or -1 when it does not match.
    int Score(std::string_view text) const;
    /// The characters of the best alignment of every word, joined; empty when text does not
    /// match.
    TByteRanges Ranges(std::string_view text) const;
    /// Whether every text that matches these words matches before's: each of before's words
    /// is made of characters of one of these, in order.
    bool Implies(const TFuzzyWords& before) const;
    bool operator==(const TFuzzyWords& other) const = default;

    /// The order of the ranked view: ascending keys, so the higher score first, then the
    /// shorter text. Fits in 24 bits.
    static uint32_t RankKey(int score, size_t length);
    static constexpr uint32_t kKeyBits = 24;

private:
    struct TWord {
        std::string text;           ///< folded
        std::vector<uint8_t> sizes; ///< the byte length of each character of text
        bool operator==(const TWord&) const = default;
    };
    int WordScore(const TWord& w, std::string_view text, TByteRanges* ranges) const;
    bool CharAt(const TWord& w, size_t offset, size_t size, std::string_view text, size_t at) const;
    static bool Contains(const TWord& outer, const TWord& inner);

    std::vector<TWord> FWords;
    bool FFold = true;
};

} // namespace chsl::rtl
