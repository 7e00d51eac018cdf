#pragma once
/// @file
/// The Qt widgetset: the controls' window system once installed. The chooser's library installs
/// it (InstallChslet); a program on the platform alone calls InstallQtWidgetset itself. No Qt
/// type appears here.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

namespace chsl::qt {

/// Installs the Qt widgetset (idempotent). The QApplication is created on first need, with the
/// arguments given to TApplication::Initialize or else with the program's name alone.
CHSL_API void InstallQtWidgetset();

} // namespace chsl::qt
