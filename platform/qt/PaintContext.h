#pragma once
// A paint in progress as the controls' canvases see it: the painter and its widget.

#include "controls/Widgetset.h"

class QPainter;
class QWidget;

class QtPaintContext final : public TPaintContext {
public:
    QtPaintContext(QPainter& painter, QWidget& widget) : Painter(painter), Widget(widget) {}
    QPainter& Painter;
    QWidget& Widget;
};
