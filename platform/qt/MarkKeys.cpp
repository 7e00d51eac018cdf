/*
 * Maps a key event to a marking action by its key and the exact set of modifiers held, and tells
 * separately, from the key code alone, whether a key moves the current row.
 */
#include "qt/MarkKeys.h"

#include <QKeyEvent>

namespace chsl::qt {

MarkKey MarkKeyOf(const QKeyEvent& e, bool inEditLine) {
    // Keypad Enter carries KeypadModifier, so without this mask Shift with it would not equal
    // ShiftModifier. Any other extra modifier, as in Ctrl+Shift+Space, gives None.
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    switch (e.key()) {
    case Qt::Key_Tab:
        return mods == Qt::NoModifier ? MarkKey::ToggleAndNext : MarkKey::None;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return mods == Qt::ShiftModifier ? MarkKey::ToggleAndNext : MarkKey::None;
    case Qt::Key_Space:
        return mods == Qt::ControlModifier ? MarkKey::ToggleAndNext : MarkKey::None;
    case Qt::Key_A:
        if (mods == Qt::AltModifier || (mods == Qt::ControlModifier && !inEditLine))
            return MarkKey::MarkShown;
        return MarkKey::None;
    case Qt::Key_D:
        return mods == Qt::AltModifier ? MarkKey::ClearMarks : MarkKey::None;
    default:
        return MarkKey::None;
    }
}

bool IsMoveKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

} // namespace chsl::qt
