#pragma once
/// @file
/// The words of a filter text and the case-folded search for them in texts, with the folding
/// of sorted lists (FoldCase.h): ASCII letters without case, every other byte as it is.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <string>
#include <string_view>
#include <vector>

namespace chsl::rtl {

/// One word, folded, ready to be looked for.
class CHSL_API TFoldedWord {
public:
    explicit TFoldedWord(std::string_view word); ///< not empty
    const std::string& Text() const { return FText; }
    /// Whether text holds the word anywhere, ignoring case.
    bool FoundIn(std::string_view text) const;
    bool operator==(const TFoldedWord& other) const { return FText == other.FText; }

private:
    bool Verify(const unsigned char* p) const; ///< the word starts at p (within the text)
    std::string FText;
    unsigned char FFirst; ///< the first byte, folded
    unsigned char FMask;  ///< what a byte is or-ed with before it is compared with FFirst
};

/// The words of a query: the pieces between spaces, empty pieces dropped, folded, each once,
/// longest first (a long word is the rarest, so a text that lacks one is turned down soonest).
class CHSL_API TFilterWords {
public:
    explicit TFilterWords(std::string_view query = {});
    bool Empty() const { return FWords.empty(); }
    int Count() const { return static_cast<int>(FWords.size()); }
    const TFoldedWord& Word(int i) const { return FWords[static_cast<size_t>(i)]; }
    /// Whether text holds every word (a query without words takes every text).
    bool MatchedBy(std::string_view text) const;
    /// Whether every text that holds these words holds other's too: each of other's words lies
    /// within one of these. Then a filter by these words needs to look only at what other kept.
    bool Implies(const TFilterWords& other) const;
    bool operator==(const TFilterWords& other) const { return FWords == other.FWords; }

private:
    std::vector<TFoldedWord> FWords;
    size_t FMinLength = 0; ///< a text shorter than the longest word cannot match
};

} // namespace chsl::rtl
