#include "chslpick/PrepareWindowSystem.h"

#include "controls/Forms.h"
#include "controls/Graphics.h"

void PrepareWindowSystem() {
    Application->Initialize();
    const TFont windowFont; // the chooser's window and its controls use the default font
    (void)TextExtentOf(windowFont, "Xg");
}
