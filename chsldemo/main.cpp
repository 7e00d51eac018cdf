// chsldemo: shows the chooser as a modal car dialog and as a modeless file list.
// Usage: chsldemo [directory]   (the file list shows that directory's files; /etc by default)
#include "chsldemo/Uchsl.h"
#include "qt/QtWidgetset.h"

#include <cstdio>
#include <cstdlib>

namespace {
bool HaveDisplay() {
    for (const char* var : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        if (v && *v) return true;
    }
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (!HaveDisplay()) {
        std::fprintf(stderr,
                     "chsldemo: no display (DISPLAY is not set); run it on a desktop "
                     "session, or under Xvfb: xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    chsl::qt::QuietQtMessages(); // a demonstration, not Qt's notes
    if (argc > 1) TForm1::SetListingDirectory(argv[1]);
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
