#pragma once
// Text written for a terminal, made fit to show in a window: the colour escapes a command
// writes (SGR: colours 30-37, 90-97, backgrounds 40-47, 100-107, bold, resets) become runs of
// styled text; every other escape or control character (but tab and newline) is dropped, so
// no escape code is ever shown. Internal to the platform.

#include "rtl/Namespaces.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chsl::controls {

/// A stretch of Text in one style. Colours are indexes 0-15 of the terminal's palette (8-15
/// the bright ones), -1 the view's own colour.
struct TTextRun {
    size_t Start = 0;
    size_t Length = 0;
    int8_t Fore = -1;
    int8_t Back = -1;
    bool Bold = false;
    bool operator==(const TTextRun&) const = default;
};

struct TStyledText {
    std::string Text;           ///< the bytes shown, escapes removed
    std::vector<TTextRun> Runs; ///< styled stretches in order; plain text has none
};

TStyledText ParseAnsiText(std::string_view raw);

/// The palette's colour of index 0-15, as 0xRRGGBB.
uint32_t AnsiColor(int index);

} // namespace chsl::controls
