#pragma once
/// @file
/// Glob matching of a filter text: each word (the pieces between spaces) is a pattern that
/// must match somewhere in a text, as a typed word of the words mode does; a text must match
/// every word. `*` stands for any run of characters, `?` for one character, `[abc]`, `[a-z]`
/// for one of the listed characters, `[!…]` or `[^…]` for one not listed, and `\` makes the
/// next character plain. So `n*t` matches "nooty" (in "noot"), and a word without wildcards
/// matches where it is found, as in the words mode. A `[` without its `]` is a plain `[`.
/// Letters compare without case (ASCII) unless the matcher is made case-sensitive; a byte that
/// is no valid UTF-8 is a character of its own.

#include "rtl/MatchRange.h"
#include "rtl/Namespaces.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chsl::rtl {

class TGlobWords {
public:
    explicit TGlobWords(std::string_view query = {}, bool foldCase = true);
    bool Empty() const { return FWords.empty(); }
    bool MatchedBy(std::string_view text) const;
    /// Each word's first match (leftmost, then shortest), joined; empty when text does not match.
    TByteRanges Ranges(std::string_view text) const;
    /// Whether every text that matches these words matches before's: each of before's words
    /// is a run of one of these words' pieces.
    bool Implies(const TGlobWords& before) const;
    bool operator==(const TGlobWords& other) const = default;

private:
    struct TToken {
        enum EKind { Char, Any, Star, Class } kind;
        std::string text;                               ///< Char: its bytes, folded
        std::vector<std::pair<char32_t, char32_t>> set; ///< Class: ranges of code points
        bool negated = false;                           ///< Class: any character but these
        bool operator==(const TToken&) const = default;
    };
    using TWord = std::vector<TToken>;
    static TWord Parse(std::string_view word, bool fold);
    bool Find(const TWord& w, std::string_view text, TByteRange& found) const;
    size_t NextPlace(const TToken& t, std::string_view text, size_t at) const;
    size_t MatchOne(const TToken& t, std::string_view text, size_t at) const;
    bool InClass(const TToken& t, char32_t c) const;

    std::vector<TWord> FWords;
    bool FFold = true;
};

} // namespace chsl::rtl
