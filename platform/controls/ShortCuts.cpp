// The names of keys, both ways.
#include "controls/ShortCuts.h"

#include <array>
#include <cctype>
#include <string>

namespace chsl::controls {

namespace {

struct TKeyName {
    const char* name;
    unsigned char code; // the virtual-key code
};

// The first name of a code is the one written.
constexpr std::array kKeyNames{
    TKeyName{"Backspace", 0x08}, TKeyName{"Tab", 0x09},      TKeyName{"Enter", 0x0D},
    TKeyName{"Return", 0x0D},    TKeyName{"Esc", 0x1B},      TKeyName{"Escape", 0x1B},
    TKeyName{"Space", 0x20},     TKeyName{"PgUp", 0x21},     TKeyName{"PageUp", 0x21},
    TKeyName{"PgDn", 0x22},      TKeyName{"PageDown", 0x22}, TKeyName{"End", 0x23},
    TKeyName{"Home", 0x24},      TKeyName{"Left", 0x25},     TKeyName{"Up", 0x26},
    TKeyName{"Right", 0x27},     TKeyName{"Down", 0x28},     TKeyName{"Ins", 0x2D},
    TKeyName{"Insert", 0x2D},    TKeyName{"Del", 0x2E},      TKeyName{"Delete", 0x2E},
};
constexpr unsigned char kF1 = 0x70;
constexpr int kFunctionKeys = 24;

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The virtual-key code of one key's name; 0 for none.
unsigned char KeyCode(std::string_view name) {
    // A letter or digit is its own virtual-key code in upper case, so "e" gives 0x45.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (char c : name.substr(1)) {
            // Testing n before it grows keeps a long run of digits from overflowing: n is at most
            // 24 here, so the next line makes at most 249.
            if (!std::isdigit(static_cast<unsigned char>(c)) || n > kFunctionKeys) return 0;
            n = n * 10 + (c - '0');
        }
        // A leading zero is refused, so "F05" names no key, while "F5" gives 0x70 + 5 - 1 = 0x74.
        // "F25" falls through to the table, finds nothing there and gives 0.
        if (name[1] != '0' && n >= 1 && n <= kFunctionKeys)
            return static_cast<unsigned char>(kF1 + n - 1);
    }
    for (const TKeyName& k : kKeyNames)
        if (SameText(name, k.name)) return k.code;
    return 0;
}

} // namespace

TShortCut TextToShortCut(std::string_view text) {
    TShortCut modifiers = 0;
    struct {
        const char* prefix;
        TShortCut flag;
    } constexpr kModifiers[] = {{"Ctrl+", scCtrl}, {"Shift+", scShift}, {"Alt+", scAlt}};
    // Passes repeat until one takes no prefix, which lets modifiers come in any order:
    // "Alt+Ctrl+E" loses "Alt+" in the first pass and "Ctrl+" in the second.
    for (bool found = true; found;) {
        found = false;
        for (const auto& m : kModifiers) {
            const std::string_view p = m.prefix;
            // The text must be longer than the prefix, so something is left to name the key. Each
            // modifier is taken once: "Ctrl+Ctrl+E" leaves "Ctrl+E", which KeyCode refuses.
            if (text.size() > p.size() && SameText(text.substr(0, p.size()), p) &&
                !(modifiers & m.flag)) {
                modifiers |= m.flag;
                text.remove_prefix(p.size());
                found = true;
            }
        }
    }
    const unsigned char code = KeyCode(text);
    // Modifiers without a known key give 0, not the bare flags.
    return code ? static_cast<TShortCut>(modifiers | code) : TShortCut{0};
}

AnsiString ShortCutToText(TShortCut key) {
    // Only the low byte picks the name; the modifiers are read from the high bits below.
    const unsigned char code = static_cast<unsigned char>(key & 0xFF);
    AnsiString name;
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        name = AnsiString(1, static_cast<char>(code));
    else if (code >= kF1 && code < kF1 + kFunctionKeys)
        name = "F" + std::to_string(code - kF1 + 1);
    else
        for (const TKeyName& k : kKeyNames)
            if (k.code == code) {
                // The first match wins, so 0x0D is written "Enter", not "Return".
                name = k.name;
                break;
            }
    // A code without a name gives an empty text even when modifiers are set.
    if (name.empty()) return {};
    AnsiString text;
    // The order is fixed whatever order was read: 0x6045 becomes "Ctrl+Shift+E".
    if (key & scCtrl) text += "Ctrl+";
    if (key & scShift) text += "Shift+";
    if (key & scAlt) text += "Alt+";
    return text + name;
}

} // namespace chsl::controls
