// A host with headers of its own named like the library's, controls/Forms.h and rtl/Export.h,
// on its include path: "controls/Forms.h" is its own, <chslet/controls/Forms.h> the library's,
// and the library's headers, which include each other, reach none of the host's. Prints whose
// each one is.
#include <chslet/controls/Forms.h>
#include <chslet/qt/QtHost.h> // includes the library's controls/Forms.h and rtl/Export.h itself

#include "controls/Forms.h"
#include "rtl/Export.h"

#include <cstdio>

#ifndef HOST_EXPORT
#error "rtl/Export.h is not the host's own"
#endif

int main() {
    std::printf("host: %s\n", host::forms_header);
    std::printf("library: %s\n", chsl::controls::TForm::StaticClass().Name.c_str());
    return 0;
}
