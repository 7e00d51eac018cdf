#include "qt/Convert.h"

#include "rtl/Strings.h"

#include <algorithm>

namespace chsl::qt {

QFont ToQFont(const TFont& font) {
    static const char* const kSystemSans[] = {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2",
                                              "System"};
    QString family = ToQString(font.Name());
    for (const char* name : kSystemSans)
        if (CompareTextCI(font.Name(), name) == 0) family = QStringLiteral("Sans Serif");
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    // The classic dialog font is narrow: the system sans at its semi-condensed width (DejaVu
    // Sans Condensed on Debian, package fonts-dejavu-extra) keeps captions within the widths
    // that descriptions were laid out for. Without that face the normal width is used.
    if (family == QStringLiteral("Sans Serif")) f.setStretch(QFont::SemiCondensed);
    const int h = font.Height();
    // A positive height is the cell (line) height; the default font's cell is 13 for 11.
    f.setPixelSize(h < 0 ? -h : (h > 0 ? std::max(1, (h * 11 + 6) / 13) : 11));
    const TFontStyles s = font.Style();
    f.setBold(s.Contains(fsBold));
    f.setItalic(s.Contains(fsItalic));
    f.setUnderline(s.Contains(fsUnderline));
    f.setStrikeOut(s.Contains(fsStrikeOut));
    return f;
}

QColor ToQColor(TColor color, const QPalette& p) {
    if (!IsSystemColor(color)) {
        const auto c = static_cast<uint32_t>(color);
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    switch (color) {
    case clBtnFace:
    case clMenu:
    case clActiveBorder:
    case clInactiveBorder:
    case clScrollBar:
        return p.color(QPalette::Window);
    case clWindow:
        return p.color(QPalette::Base);
    case clWindowText:
    case clMenuText:
    case clCaptionText:
        return p.color(QPalette::WindowText);
    case clBtnText:
        return p.color(QPalette::ButtonText);
    case clHighlight:
        return p.color(QPalette::Highlight);
    case clHighlightText:
        return p.color(QPalette::HighlightedText);
    case clGrayText:
        return p.color(QPalette::Disabled, QPalette::Text);
    case clBtnShadow:
        return p.color(QPalette::Mid);
    case clBtnHighlight:
        return p.color(QPalette::Light);
    case cl3DDkShadow:
        return p.color(QPalette::Shadow);
    case cl3DLight:
        return p.color(QPalette::Midlight);
    case clInfoText:
        return p.color(QPalette::ToolTipText);
    case clInfoBk:
        return p.color(QPalette::ToolTipBase);
    default:
        return ToQColor(ColorToRGB(color), p);
    }
}

} // namespace chsl::qt
