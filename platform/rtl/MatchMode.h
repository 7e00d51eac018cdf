#pragma once
/// @file
/// How a filter line's text selects the rows of a list (TListBox::MatchMode, the chooser's
/// MatchMode), with the options that refine it, and the matched pieces of a row.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <cstddef>
#include <cstdint>

namespace chsl::rtl {

/// mmWords: every word of the text (the pieces between spaces) somewhere in the row, in any
/// order, case folded. mmFuzzy: each word's letters in order, rows ranked by how well they
/// match (best first). mmExact: the whole text, spaces included, byte for byte. mmGlob: each
/// word a shell pattern (`*`, `?`, `[...]`) found somewhere in the row, as a word of mmWords
/// is. mmRegex: a regular expression (PCRE2) found in the row.
enum class TMatchMode : uint8_t { mmWords, mmFuzzy, mmExact, mmGlob, mmRegex };
using enum TMatchMode;

/// What a matcher is built from besides its query.
struct TMatchOptions {
    TMatchMode Mode = mmWords;
    /// A query holding an upper-case letter matches case-sensitively (modes that fold case).
    bool SmartCase = false;
    /// Letters match with or without their accents: texts and query are decomposed and their
    /// combining marks dropped before they are compared.
    bool IgnoreAccents = false;
    bool operator==(const TMatchOptions&) const = default;
};

/// A matched piece of a text: bytes [Begin, End).
struct TMatchSpan {
    size_t Begin = 0;
    size_t End = 0;
    bool operator==(const TMatchSpan&) const = default;
};

/// Whether mode has a matcher in this build (chslpick and hosts offer only these).
CHSL_API bool MatchModeBuilt(TMatchMode mode);

} // namespace chsl::rtl
