#pragma once
/// @file
/// Keys with their modifiers, as classic menus and actions hold them: the virtual-key code in
/// the low byte, scShift, scCtrl and scAlt above it; 0 is no key. Written as "Ctrl+E",
/// "Shift+F5", "Alt+Delete", "F2".

#include "rtl/Export.h"
#include "rtl/Namespaces.h"
#include "rtl/Types.h"

#include <string_view>

namespace chsl::controls {

using TShortCut = unsigned short;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

/// The key that text names: modifiers ("Ctrl+", "Shift+", "Alt+", in any order) before one key:
/// a letter or digit, F1 to F24, or one of Backspace, Tab, Enter (Return), Esc (Escape), Space,
/// PgUp (PageUp), PgDn (PageDown), End, Home, Left, Up, Right, Down, Ins (Insert), Del (Delete).
/// Case is ignored. 0 for a text that names no key.
CHSL_API TShortCut TextToShortCut(std::string_view text);
/// The text of a key, as TextToShortCut reads it ("Ctrl+Shift+E"); empty for 0.
CHSL_API AnsiString ShortCutToText(TShortCut key);

} // namespace chsl::controls
