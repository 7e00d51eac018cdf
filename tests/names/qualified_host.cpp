// A host that turns the classic names off and includes Xlib, whose Screen is also a platform
// name: both orders of the includes compile (this file: the chooser first; xlib_first.cpp:
// Xlib first) and the chooser runs with qualified names.
#define CHSL_NO_CLASSIC_NAMES
#include "Chslet/Chslet.h"

#include <X11/Xlib.h>

#include <cstdio>

int XlibFirstScreenCount(); // xlib_first.cpp

int main() {
    static_assert(sizeof(::Screen) > 0, "Xlib's Screen is the global one");
    chsl::controls::Application->Initialize();
    auto* chooser = new chsl::TChooselet(chsl::controls::Application);
    chooser->SetButtonPosition(chsl::bpRight);
    chooser->PickItems()->Add("one");
    chooser->PickItems()->Add("two");
    chsl::controls::Application->Terminate(); // the run ends at once, cancelled
    const int result = chooser->Execute();
    const int forms = XlibFirstScreenCount();
    std::printf("result %d, forms %d\n", result, forms);
    return result == chsl::controls::mrCancel && forms == 0 ? 0 : 1;
}
