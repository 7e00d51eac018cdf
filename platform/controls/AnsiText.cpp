/*
 * Turns terminal output into plain text plus styled runs in a single pass. ParseAnsiText copies
 * ordinary bytes and, at an ESC, asks EscapeLength how far to skip. If the sequence carries SGR
 * parameters, the run in progress is closed and ApplySgr updates the current style. That style is
 * local to one call, so nothing carries over from one piece of text to the next. AnsiColor maps
 * the colour indexes found in the runs to RGB.
 */
#include "controls/AnsiText.h"

#include <algorithm>
#include <array>

namespace chsl::controls {

namespace {

constexpr char kEsc = '\x1b';

// Fore and Back hold -1 or a palette index: code 31 gives 1, and its bright form 91 gives 9.
struct TStyle {
    int8_t Fore = -1;
    int8_t Back = -1;
    bool Bold = false;
    bool Plain() const { return Fore < 0 && Back < 0 && !Bold; }
};

// One SGR parameter list ("1;31", "" for a reset). 38 and 48 (256 and true colours) take
// their arguments with them, which are skipped: the view keeps its own colour for them.
void ApplySgr(std::string_view params, TStyle& style) {
    // "1;31" becomes {1, 31}: bold, then foreground 1. An empty parameter counts as 0, so ";31"
    // resets the style before setting the colour.
    std::vector<int> codes;
    int value = 0;
    bool any = false;
    for (const char ch : params) {
        if (ch >= '0' && ch <= '9') {
            value = value * 10 + (ch - '0');
            // The cap keeps a long string of digits from overflowing the int.
            if (value > 9999) value = 9999;
            any = true;
        } else {
            codes.push_back(any ? value : 0);
            value = 0;
            any = false;
        }
    }
    codes.push_back(any ? value : 0);
    for (size_t i = 0; i < codes.size(); ++i) {
        const int c = codes[i];
        if (c == 0)
            style = TStyle();
        else if (c == 1)
            style.Bold = true;
        else if (c == 22)
            style.Bold = false;
        else if (c >= 30 && c <= 37)
            style.Fore = static_cast<int8_t>(c - 30);
        else if (c >= 90 && c <= 97)
            style.Fore = static_cast<int8_t>(c - 90 + 8);
        else if (c == 39)
            style.Fore = -1;
        else if (c >= 40 && c <= 47)
            style.Back = static_cast<int8_t>(c - 40);
        else if (c >= 100 && c <= 107)
            style.Back = static_cast<int8_t>(c - 100 + 8);
        else if (c == 49)
            style.Back = -1;
        else if (c == 38 || c == 48) {
            const int kind = i + 1 < codes.size() ? codes[i + 1] : 0;
            // The loop's own ++i passes the 38 or 48 itself. In "38;5;196;1" the extra 2 skips 5
            // and 196, so the next code read is 1, bold.
            i += kind == 5 ? 2 : kind == 2 ? 4 : 1;
        }
    }
}

// The length of the escape sequence at raw[i] (an ESC), and its SGR parameters if it is one.
size_t EscapeLength(std::string_view raw, size_t i, std::string_view* sgr) {
    if (i + 1 >= raw.size()) return raw.size() - i;
    const char kind = raw[i + 1];
    if (kind == '[') { // CSI: parameters and intermediates, then one final byte
        size_t j = i + 2;
        while (j < raw.size() && static_cast<unsigned char>(raw[j]) >= 0x20 &&
               static_cast<unsigned char>(raw[j]) <= 0x3f)
            ++j;
        // A sequence cut off by the end of the text swallows the rest, so its fragments are not
        // shown.
        if (j >= raw.size()) return raw.size() - i;
        if (raw[j] == 'm') *sgr = raw.substr(i + 2, j - i - 2);
        return j + 1 - i;
    }
    if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') { // strings: to BEL or ST
        for (size_t j = i + 2; j < raw.size(); ++j) {
            if (raw[j] == '\a') return j + 1 - i;
            if (raw[j] == kEsc && j + 1 < raw.size() && raw[j + 1] == '\\') return j + 2 - i;
        }
        return raw.size() - i;
    }
    // ESC, intermediates, one final byte: a charset choice ("ESC ( B"), a keypad mode.
    size_t j = i + 1;
    while (j < raw.size() && raw[j] >= 0x20 && raw[j] <= 0x2f)
        ++j;
    // For "ESC ( B" j stops at B and the length is 3; min covers text that ends before the final
    // byte.
    return std::min(j + 1, raw.size()) - i;
}

// Bytes from 0x80 up pass, which keeps multi-byte UTF-8 characters whole.
bool Dropped(unsigned char ch) {
    return (ch < 0x20 && ch != '\n' && ch != '\t') || ch == 0x7f;
}

} // namespace

TStyledText ParseAnsiText(std::string_view raw) {
    TStyledText out;
    out.Text.reserve(raw.size());
    TStyle style;
    size_t runStart = 0;
    // Must run before the style changes, because it records the text since runStart under the old
    // style. "a", ESC "[1m", "b" gives the text "ab" and one bold run at 1 of length 1.
    const auto closeRun = [&] {
        if (!style.Plain() && out.Text.size() > runStart)
            out.Runs.push_back(
                {runStart, out.Text.size() - runStart, style.Fore, style.Back, style.Bold});
        runStart = out.Text.size();
    };
    for (size_t i = 0; i < raw.size();) {
        const char ch = raw[i];
        if (ch == kEsc) {
            std::string_view sgr;
            const size_t n = EscapeLength(raw, i, &sgr);
            // Tests data(), not empty(): the reset ESC "[m" has empty parameters but a non-null
            // pointer.
            if (sgr.data()) {
                closeRun();
                ApplySgr(sgr, style);
            }
            i += n;
            continue;
        }
        if (ch == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') { // CRLF shows as one break
            ++i;
            continue;
        }
        if (!Dropped(static_cast<unsigned char>(ch))) out.Text += ch;
        ++i;
    }
    closeRun();
    return out;
}

uint32_t AnsiColor(int index) {
    static constexpr std::array<uint32_t, 16> kPalette = {
        0x000000, 0xcd0000, 0x00cd00, 0xcdcd00, 0x0000ee, 0xcd00cd, 0x00cdcd, 0xe5e5e5,
        0x7f7f7f, 0xff0000, 0x00ff00, 0xffff00, 0x5c5cff, 0xff00ff, 0x00ffff, 0xffffff};
    // An index out of range, including the -1 of a run without a colour, gives 0, the same value
    // as entry 0, so callers must test for -1 first.
    return index >= 0 && index < 16 ? kPalette[static_cast<size_t>(index)] : 0;
}

} // namespace chsl::controls
