#pragma once
// The search for an ASCII word in a text with ASCII letters folded, sixteen bytes at a time:
// the places where both the word's first and its last byte match are marked at once and only
// those compared in full. On the way it notes whether the text holds a byte beyond ASCII, so a
// text that lacks the word is read once to know that folding it beyond ASCII cannot help.

#include "rtl/Namespaces.h"

#include <string>
#include <string_view>

namespace chsl::rtl {

class TAsciiWord {
public:
    explicit TAsciiWord(std::string_view folded); ///< ASCII, lower case, not empty
    /// Whether text holds the word, ignoring ASCII case. When it does not, nonAscii tells
    /// whether the text holds a byte beyond ASCII (left alone when it does).
    bool FoundIn(std::string_view text, bool& nonAscii) const;

private:
    bool Verify(const unsigned char* p) const;
    std::string FText;
    unsigned char FFirst, FLast;         ///< the word's first and last bytes
    unsigned char FFirstMask, FLastMask; ///< 0x20 for a letter: or-ed in, both cases match
};

} // namespace chsl::rtl
