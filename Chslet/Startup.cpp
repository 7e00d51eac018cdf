// Linked, as an object file, into every program that links Chslet (the linker never drops an
// object file, as it may drop an unused library member): the chooser's library is ready before
// main, so Application->Initialize reaches the window system with the program's arguments.
#include "Chslet/Chslet.h"

namespace chsl {

namespace {
const bool kChsletInstalled = (InstallChslet(), true);
} // namespace

} // namespace chsl
