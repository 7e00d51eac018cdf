#pragma once
// Values across the boundary: strings (UTF-8 bytes to QString, never changing the model's
// bytes), fonts, colours, rectangles.

#include "controls/Graphics.h"
#include "rtl/Namespaces.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include <string_view>

namespace chsl::qt {

inline QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// "MS Sans Serif" and its relatives become the system sans through fontconfig; Height -11
// is an 11-pixel font.
QFont ToQFont(const TFont& font);
// System colours from the palette, the rest as 0x00BBGGRR.
QColor ToQColor(TColor color, const QPalette& palette);

inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

} // namespace chsl::qt
