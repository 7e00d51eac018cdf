#pragma once
// The forms of a text that the filter's matchers compare: Unicode's simple case folding, and
// letters without their accents (decomposed, combining marks dropped). Bytes that are not
// valid UTF-8 are kept as they are, so they still match byte for byte.

#include "rtl/Namespaces.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chsl::rtl {

struct TFoldHow {
    bool Case = true;     ///< simple case folding
    bool Accents = false; ///< decompose and drop combining marks
    bool Any() const { return Case || Accents; }
};

/// Where each byte of a folded text came from: the character of the original text that made
/// it, as the range [Begin[k], End[k]).
struct TFoldOrigins {
    std::vector<uint32_t> Begin, End;
};

/// text in the form how asks for, into out (replaced); origins, when given, filled in too.
void FoldText(std::string_view text, TFoldHow how, std::string& out,
              TFoldOrigins* origins = nullptr);

/// Whether text holds a byte outside ASCII (only such a text changes beyond ASCII letters).
bool HasNonAscii(std::string_view text);

/// Whether text holds an upper-case or title-case letter (smart case).
bool HasUpperCase(std::string_view text);

} // namespace chsl::rtl
