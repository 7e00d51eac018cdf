#pragma once
// What assistive technology reads of a form's window: Qt's description of a widget, with the
// role of a dialog for a form that asks for one (TForm::DialogRole).

#include "rtl/Namespaces.h"

namespace chsl::qt {

// Makes Qt's accessibility describe form windows this way (idempotent).
void InstallFormAccessibility();

} // namespace chsl::qt
