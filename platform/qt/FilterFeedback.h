#pragma once
// What a filtered list shows of its filter: the matched parts of each painted row in bold (a
// delegate that asks the list for the ranges of the rows it paints, and only of those), and a
// centred text while the filter hides every item.

#include "rtl/MatchRanges.h"
#include "rtl/Namespaces.h"

#include <QStyledItemDelegate>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class QPainter;

namespace chsl::qt {

// A row's item text and its matched byte ranges (none: the row paints as any other).
struct RowMatches {
    std::string_view Text;
    std::vector<TMatchRange> Ranges;
};

// The matched ranges as positions in the row's shown text (qt/ItemText.h, of shownSize
// characters), first and end, ascending; parts beyond what is shown are dropped.
std::vector<std::pair<qsizetype, qsizetype>> ShownRanges(const RowMatches& matches,
                                                         qsizetype shownSize);

class QtMatchDelegate : public QStyledItemDelegate {
public:
    using Source = std::function<RowMatches(int row)>;
    QtMatchDelegate(QObject* parent, Source source);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    Source FSource;
};

// The text centred in the widget's rectangle, in the disabled text colour, as a list shows
// that nothing matched.
void PaintNoMatch(QPainter& painter, const QWidget& viewport, const QString& text);

} // namespace chsl::qt
