// Sanitizer builds: fontconfig and D-Bus keep caches that they never free; that is not a leak of
// ours. The leak checker asks the program for this list, so the definition is linked into each
// program (platform/CMakeLists.txt), never into a shared library: there the checker's own
// empty default would be found first.
#include "rtl/Export.h"

namespace chsl::qt {

extern "C" CHSL_API const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

} // namespace chsl::qt
