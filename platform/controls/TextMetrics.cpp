// The platform's nominal text metrics, used when there is no window system: the widths of
// the default font (8 points, 13 pixels a line), which give the classic sizes of labels.

#include "controls/Coord.h"
#include "controls/Graphics.h"

namespace chsl::controls {

namespace {

// Advance widths of ' ' .. '~' in the default font.
constexpr unsigned char kWidths[95] = {
    3,  3, 4, 6, 6, 9, 7, 2,  3, 3, 4, 6, 3, 3, 3, 3, //  !"#$%&'()*+,-./
    6,  6, 6, 6, 6, 6, 6, 6,  6, 6, 3, 3, 6, 6, 6, 6, // 0123456789:;<=>?
    11, 7, 7, 9, 8, 7, 6, 8,  8, 2, 5, 7, 6, 8, 8, 8, // @ABCDEFGHIJKLMNO
    7,  8, 8, 7, 9, 8, 7, 11, 7, 7, 7, 3, 3, 3, 5, 6, // PQRSTUVWXYZ[\]^_
    3,  6, 6, 6, 6, 6, 3, 6,  6, 2, 2, 5, 2, 8, 6, 6, // `abcdefghijklmno
    6,  6, 3, 5, 3, 6, 5, 8,  5, 5, 5, 3, 2, 3, 7,    // pqrstuvwxyz{|}~
};
constexpr int kAverageWidth = 6; // for characters outside ASCII
constexpr int kDefaultEm = 11;   // pixels of the default font
constexpr int kDefaultLine = 13;

// A font's height lies within MaxCoord, so these products fit in 64 bits with room to spare.
int64_t EmPixels(const TFont& font) {
    const int64_t h = font.Height();
    if (h < 0) return -h;
    if (h > 0) return (h * kDefaultEm + kDefaultLine / 2) / kDefaultLine;
    return kDefaultEm;
}

} // namespace

// The extent is clamped to MaxCoord, as every size is.
TSize NominalTextExtent(const TFont& font, std::string_view text) {
    const int64_t em = EmPixels(font);
    const bool bold = font.Style().Contains(fsBold);
    int64_t units = 0;
    for (unsigned char ch : text) {
        if (ch >= 0x80 && ch < 0xC0) continue; // a UTF-8 continuation byte
        int w = ch >= 0x20 && ch < 0x7F ? kWidths[ch - 0x20] : (ch >= 0x80 ? kAverageWidth : 0);
        if (bold && w > 0) ++w;
        units += w;
    }
    const int64_t width = (units * em + kDefaultEm / 2) / kDefaultEm;
    const int64_t line = (em * kDefaultLine + kDefaultEm / 2) / kDefaultEm;
    return {ClampSize(width), ClampSize(line)};
}

} // namespace chsl::controls
