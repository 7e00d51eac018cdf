#pragma once
// A control's font and text colour on its widget. Qt keeps an own palette or font per widget
// that has one set, and the style caches its drawings per distinct palette, so a widget is
// given its own only where it differs from what it would inherit; otherwise it inherits.

#include "controls/Graphics.h"
#include "rtl/Namespaces.h"

#include <QFont>

class QWidget;

namespace chsl::qt {

void ApplyFont(QWidget& w, const QFont& font);
// The colour for window text, text and button text; a system colour is the inherited
// palette's.
void ApplyTextColor(QWidget& w, TColor color);

} // namespace chsl::qt
