#include "qt/FilterFeedback.h"

#include "qt/Convert.h"
#include "qt/ItemText.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace chsl::qt {

std::vector<std::pair<qsizetype, qsizetype>> ShownRanges(const RowMatches& m, qsizetype shownSize) {
    std::vector<std::pair<qsizetype, qsizetype>> out;
    // A long item shows its prefix and an ellipsis, which no range reaches.
    const qsizetype shown = shownSize - (m.Text.size() > kShownItemBytes ? 1 : 0);
    // Each boundary lies at a character's start, so the UTF-16 length of the text before it
    // adds up from the pieces between boundaries.
    size_t byte = 0;
    qsizetype at = 0;
    auto advance = [&](size_t to) {
        to = std::min(to, m.Text.size());
        if (to > byte) at += ToQString(m.Text.substr(byte, to - byte)).size();
        byte = std::max(byte, to);
        return std::min(at, shown);
    };
    for (const TMatchRange& r : m.Ranges) {
        const qsizetype first = advance(r.Start);
        const qsizetype end = advance(r.Start + r.Length);
        if (first >= shown) break;
        if (end > first) out.emplace_back(first, end);
    }
    return out;
}

QtMatchDelegate::QtMatchDelegate(QObject* parent, Source source)
    : QStyledItemDelegate(parent), FSource(std::move(source)) {}

// The row as the style paints it but for its text, then the text piece by piece where the
// style would have put it (its text area less the text margins), matched pieces in bold.
void QtMatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const RowMatches matches = FSource(index.row());
    if (matches.Ranges.empty()) return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QString text = row.text;
    const std::vector<std::pair<qsizetype, qsizetype>> ranges = ShownRanges(matches, text.size());
    if (ranges.empty()) return QStyledItemDelegate::paint(painter, option, index);
    const QWidget* widget = row.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &row, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    area.adjust(margin, 0, -margin, 0);
    row.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);

    const bool enabled = row.state & QStyle::State_Enabled;
    const QPalette::ColorGroup group = !enabled                           ? QPalette::Disabled
                                       : row.state & QStyle::State_Active ? QPalette::Active
                                                                          : QPalette::Inactive;
    const QPalette::ColorRole role =
        row.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    QFont bold = row.font;
    bold.setBold(true);
    const QFontMetrics plainMetrics(row.font), boldMetrics(bold);
    // One baseline for both weights, the line centred as the style centres a row's text.
    const int baseline =
        area.top() + (area.height() - plainMetrics.height()) / 2 + plainMetrics.ascent();
    painter->save();
    painter->setClipRect(area, Qt::IntersectClip);
    painter->setPen(row.palette.color(group, role));
    int x = area.left();
    qsizetype from = 0;
    auto piece = [&](qsizetype end, bool matched) {
        if (end <= from || x > area.right()) return;
        const QString part = text.mid(from, end - from);
        painter->setFont(matched ? bold : row.font);
        painter->drawText(QPoint(x, baseline), part);
        x += (matched ? boldMetrics : plainMetrics).horizontalAdvance(part);
        from = end;
    };
    for (const auto& [first, end] : ranges) {
        piece(first, false);
        piece(end, true);
    }
    piece(text.size(), false);
    painter->restore();
}

void PaintNoMatch(QPainter& painter, const QWidget& viewport, const QString& text) {
    painter.setPen(viewport.palette().color(QPalette::Disabled, QPalette::Text));
    painter.setFont(viewport.font());
    painter.drawText(viewport.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace chsl::qt
