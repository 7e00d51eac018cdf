// InstallChslet: the one call that makes the chooser's library ready in a running program.
#include "Chslet/Chslet.h"

#include "controls/Published.h"
#include "controls/Widgetset.h"
#include "qt/QtWidgetset.h"

namespace chsl {

namespace {

// Every class a description may name, registered by this call rather than by a start-up
// object of each unit: a linker drops the unreferenced object files of a static library,
// and their registrations with them.
void RegisterChsletClasses() {
    RegisterControlClasses();
    RegisterClass(TSelectForm::StaticClass());
    RegisterClass(TChooselet::StaticClass());
}

} // namespace

void InstallChslet() {
    static const bool registered = (RegisterChsletClasses(), true);
    (void)registered;
    if (!Widgetset()) InstallQtWidgetset(); // a window system the program set itself stays
}

} // namespace chsl
