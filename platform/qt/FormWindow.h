#pragma once
// How a form's border style and form style become a Qt window: its flags and whether the
// user may size it.

#include "controls/Forms.h"
#include "rtl/Namespaces.h"

#include <Qt>

namespace chsl::qt {

// A dialog of a host's window (dialog) is a dialog window, which the window system keeps with
// that window (on X11 only dialogs and tool windows carry WM_TRANSIENT_FOR).
Qt::WindowFlags WindowFlagsFor(TFormBorderStyle border, TFormStyle style, bool dialog = false);
bool IsSizeable(TFormBorderStyle border);
// The edges that a hit-test answer names for sizing (none for other answers).
Qt::Edges EdgesOf(int hit);
Qt::CursorShape CursorOf(int hit);

} // namespace chsl::qt
