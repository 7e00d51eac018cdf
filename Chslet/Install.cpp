// InstallChslet: the one call that makes the chooser's library ready in a running program.
#include "Chslet/Chslet.h"

#include "controls/Widgetset.h"
#include "qt/QtWidgetset.h"

void InstallChslet() {
    if (!Widgetset()) InstallQtWidgetset(); // a window system the program set itself stays
}
