#include "controls/Widgetset.h"

namespace {
TWidgetset* gWidgetset = nullptr;
} // namespace

void SetWidgetset(TWidgetset* ws) {
    gWidgetset = ws;
}

TWidgetset* Widgetset() {
    return gWidgetset;
}
