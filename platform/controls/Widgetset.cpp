/*
 * Holds the process-wide widgetset pointer, null until set; it is not owned here.
 */
#include "controls/Widgetset.h"

namespace chsl::controls {

namespace {
TWidgetset* gWidgetset = nullptr;
} // namespace

void SetWidgetset(TWidgetset* ws) {
    gWidgetset = ws;
}

TWidgetset* Widgetset() {
    return gWidgetset;
}

} // namespace chsl::controls
