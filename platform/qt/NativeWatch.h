#pragma once
// Watches the window system for what Qt does not pass on:
// - a form's native window destroyed by someone else (another client, a window manager that
//   crashed): the form's peer hears of it as a close;
// - a click on a window that a modal form blocks (on Wayland: such a window getting the
//   focus): the modal form comes back to the front, restored if it was minimised, as the
//   desktop does it.
#include "rtl/Namespaces.h"

class QWidget;

namespace chsl::qt {

void WatchNativeWindows();

// The user went to a window (blocked) while a modal form is up: unless that window is the
// modal one, or not blocked by it, the modal form comes back once the event is handled.
void ReturnToModal(QWidget* blocked);

} // namespace chsl::qt
