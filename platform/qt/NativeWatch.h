#pragma once
// Watches the window system for what Qt does not pass on:
// - a form's native window destroyed by someone else (another client, a window manager that
//   crashed): the form's peer hears of it as a close;
// - a click on a window that a modal form blocks: the modal form comes back to the front,
//   restored if it was minimised, as the desktop does it.
#include "rtl/Namespaces.h"

namespace chsl::qt {

void WatchNativeWindows();

} // namespace chsl::qt
