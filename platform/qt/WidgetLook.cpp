/*
 * Gives a widget its own font or text colour only when the request differs from what its parent
 * would pass down, or the application for a window or a parentless widget. When the two match, a
 * font or palette set on the widget earlier is cleared.
 */
#include "qt/WidgetLook.h"

#include "qt/Convert.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace chsl::qt {

namespace {

QFont InheritedFont(const QWidget& w) {
    return w.isWindow() || !w.parentWidget() ? QApplication::font(&w) : w.parentWidget()->font();
}

QPalette InheritedPalette(const QWidget& w) {
    return w.isWindow() || !w.parentWidget() ? QApplication::palette(&w)
                                             : w.parentWidget()->palette();
}

constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text,
                                              QPalette::ButtonText};

} // namespace

void ApplyFont(QWidget& w, const QFont& font) {
    if (font == InheritedFont(w)) {
        if (w.testAttribute(Qt::WA_SetFont)) w.setFont(QFont()); // back to inheriting
        return;
    }
    if (!w.testAttribute(Qt::WA_SetFont) || w.font() != font) w.setFont(font);
}

void ApplyTextColor(QWidget& w, TColor textColor) {
    // A system colour is resolved against the inherited palette, not the widget's own, so a colour
    // set by an earlier call cannot feed back into the comparison.
    const QPalette inherited = InheritedPalette(w);
    const QColor color = ToQColor(textColor, inherited);
    bool same = true;
    for (QPalette::ColorRole role : kTextRoles)
        same = same && inherited.color(role) == color;
    if (same) {
        if (w.testAttribute(Qt::WA_SetPalette)) w.setPalette(QPalette()); // back to inheriting
        return;
    }
    // Starting from the current palette keeps the other roles, such as backgrounds, as they are.
    QPalette p = w.palette();
    for (QPalette::ColorRole role : kTextRoles)
        p.setColor(role, color);
    w.setPalette(p);
}

} // namespace chsl::qt
