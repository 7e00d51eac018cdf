#pragma once
// A paint in progress as the controls' canvases see it: the painter and its widget.

#include "controls/Widgetset.h"
#include "rtl/Namespaces.h"

class QPainter;
class QWidget;

namespace chsl::qt {

class QtPaintContext final : public TPaintContext {
public:
    QtPaintContext(QPainter& painter, QWidget& widget) : Painter(painter), Widget(widget) {}
    QPainter& Painter;
    QWidget& Widget;
};

} // namespace chsl::qt
