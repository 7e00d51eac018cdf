// Compiled into every program that links platform_qt, so the Qt widgetset is installed before
// main without the program calling anything.

#include "qt/QtWidgetset.h"

namespace {
const bool kQtWidgetsetInstalled = (InstallQtWidgetset(), true);
} // namespace
