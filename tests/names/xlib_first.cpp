// The other order: Xlib's headers (and their macros) before the chooser's.
#include <X11/Xlib.h>

#define CHSL_NO_CLASSIC_NAMES
#include "Chslet/Chslet.h"

// Forms on the platform's screen once the run is over: none.
int XlibFirstScreenCount() {
    return chsl::controls::Screen->FormCount();
}
