#pragma once
// The keys of a list that marks (TListBox::Marking), shared by the list's peer and by an edit
// line that passes its keys on to the list: one table, so both read a key the same way.

#include "rtl/Namespaces.h"

class QKeyEvent;

namespace chsl::qt {

enum class MarkKey {
    None,
    ToggleAndNext, ///< Tab (as fzf), Shift+Enter (as rofi), Ctrl+Space
    MarkShown,     ///< Alt+A; Ctrl+A too, but not in an edit line, where it selects the text
    ClearMarks,    ///< Alt+D
};

MarkKey MarkKeyOf(const QKeyEvent& e, bool inEditLine);

// A key that moves the current row (Up, Down, PageUp, PageDown, Home, End, Left, Right).
bool IsMoveKey(int key);

} // namespace chsl::qt
