// Reads descriptions that name the chooser's classes, in a program whose own code refers to none
// of them (so a static link keeps only what the library registers itself), and prints the class
// of each component made. Includes Qt through the package's dependency alone, and the library's
// headers below chslet/.
#include <QTimer>
#include <chslet/Chslet.h>
#include <chslet/classes/Filer.h>

#include <cstdio>
#include <exception>

int main() {
    QTimer timer; // compiles and links only when the package brings Qt's headers and libraries
    (void)timer;
    const char* descriptions[] = {
        "object Chooser1: TChooselet\n  Caption = 'Pick'\nend\n",
        "object Select1: TSelectForm\n  Caption = 'Choose'\nend\n",
        "object Label1: TLabel\n  Caption = 'Text'\nend\n",
    };
    try {
        for (const char* text : descriptions) {
            TComponent* c = ReadNewComponent(text, Application);
            std::printf("read %s\n", c->ClassName().c_str());
        }
    } catch (const std::exception& e) {
        std::printf("error: %s\n", e.what());
        return 1;
    }
    return 0;
}
