#include "qt/ItemText.h"

#include "qt/Convert.h"

#include <QStringList>

#include <algorithm>

namespace chsl::qt {

namespace {

constexpr size_t kShownBytes = kShownItemBytes;
constexpr qsizetype kTipChars = 2000;
constexpr qsizetype kTipLineChars = 100;
constexpr QChar kEllipsis(u'\u2026');

bool IsControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

char16_t PictureOf(char16_t c) {
    return c == 0x7F ? char16_t(0x2421) : char16_t(0x2400 + c);
}

// The end of a line that starts at `start`: after its last space when that lies in its second
// half, else at kTipLineChars (never between the halves of a surrogate pair).
qsizetype LineEnd(const QString& text, qsizetype start) {
    const qsizetype end = start + kTipLineChars;
    const qsizetype space = text.lastIndexOf(QLatin1Char(' '), end - 1);
    if (space >= start + kTipLineChars / 2) return space + 1;
    return text[end].isLowSurrogate() ? end - 1 : end;
}

QString InLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    while (text.size() - start > kTipLineChars) {
        const qsizetype end = LineEnd(text, start);
        lines += text.mid(start, end - start);
        start = end;
    }
    lines += text.mid(start);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

} // namespace

void MarkControlCharacters(QString& text) {
    const char16_t* begin = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = begin + text.size();
    const char16_t* first = std::find_if(begin, end, IsControl);
    if (first == end) return; // the usual case: read once, nothing written
    for (qsizetype i = first - begin; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (IsControl(c)) text[i] = QChar(PictureOf(c));
    }
}

QString ShownItemText(std::string_view text) {
    QString shown;
    if (text.size() <= kShownBytes) {
        shown = ToQString(text);
    } else {
        size_t cut = kShownBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        shown = ToQString(text.substr(0, cut)) + kEllipsis;
    }
    MarkControlCharacters(shown);
    return shown;
}

QString ItemTipText(std::string_view text) {
    QString shown = ShownItemText(text);
    if (shown.size() > kTipChars) {
        shown.truncate(shown[kTipChars].isLowSurrogate() ? kTipChars - 1 : kTipChars);
        shown += kEllipsis;
    }
    // white-space: pre keeps the spaces and the lines as they are.
    return QStringLiteral("<p style=\"white-space:pre\">") + InLines(shown) +
           QStringLiteral("</p>");
}

} // namespace chsl::qt
