/*
 * Paints list box rows as columns, with the header's sections as the one source of horizontal
 * geometry: measuring, user drags and titles change section sizes, and the delegate reads them
 * back on each paint. An event filter on the view's viewport drives the layout, widening columns
 * just before rows are painted and moving the header when the viewport moves or resizes. A new set
 * of titles starts the widths and the record of dragged columns afresh. FMeasuring tells the
 * code's own resizes from the user's.
 */
#include "qt/ListColumns.h"

#include "qt/Convert.h"
#include "qt/ItemText.h"
#include "qt/ListBoxPeer.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <algorithm>

namespace chsl::qt {

namespace {

constexpr int kMinColumn = 24;
constexpr int kColumnGap = 8; // between one column's text and the next column's

QString ShownTitle(std::string_view title) {
    QString text = ToQString(title);
    MarkControlCharacters(text);
    return text;
}

// The field's text as a row shows it; empty for a row the list box no longer has.
QString ShownField(const TListBox& box, int row, int column) {
    if (row < 0 || row >= box.ViewCount()) return {};
    return ShownItemText(box.ColumnText(box.ViewItem(row), column));
}

const QStyle* StyleOf(const QWidget* w) {
    return w ? w->style() : QApplication::style();
}

// The text area of a row (right of a check mark), and the style's margin inside it.
QRect TextArea(QStyleOptionViewItem option, int& margin) {
    // The delegate's paint has cleared this flag, and a style lays out a text area only for an
    // item that displays text. The option is a copy, so the caller's stays as it was.
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QStyle* style = StyleOf(option.widget);
    margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
}

// Draws a row as the style does (background, selection, check mark, focus), without its text,
// then each field in its column.
class QtColumnsDelegate : public QStyledItemDelegate {
public:
    QtColumnsDelegate(const TListBox& box, const QHeaderView& header, QObject* parent)
        : QStyledItemDelegate(parent), FBox(box), FHeader(header) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& base,
               const QModelIndex& index) const override {
        QStyleOptionViewItem option = base;
        initStyleOption(&option, index);
        option.text.clear();
        option.features &= ~QStyleOptionViewItem::HasDisplay;
        StyleOf(option.widget)
            ->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
        int margin = 0;
        const QRect area = TextArea(option, margin);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(option.font);
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The list box can change its column count before Sync rebuilds the header, so only
        // columns known to both are drawn.
        const int columns = std::min(FBox.ColumnCount(), FHeader.count());
        for (int k = 0; k < columns; ++k) {
            // With a margin of 3, a section at 100 that is 80 wide gives a cell from 103 to 177.
            // In the first column a check mark can push the start further: an area starting at 20
            // wins over 0 + 3.
            const int left = std::max(FHeader.sectionPosition(k) + margin, area.left());
            const int right = FHeader.sectionPosition(k) + FHeader.sectionSize(k) - margin;
            if (right <= left) continue;
            const QRect cell(left, area.top(), right - left, area.height());
            const QString text = option.fontMetrics.elidedText(ShownField(FBox, index.row(), k),
                                                               Qt::ElideRight, cell.width());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        }
        painter->restore();
    }

private:
    const TListBox& FBox;
    const QHeaderView& FHeader;
};

} // namespace

QtListColumns::QtListColumns(QtListBoxPeer& view, TListBox& box)
    : FView(view), FBox(box), FHeader(new QHeaderView(Qt::Horizontal, &view)),
      FTitles(new QStandardItemModel(this)), FDelegate(nullptr),
      FPlainDelegate(view.itemDelegate()) {
    FHeader->setModel(FTitles);
    FHeader->setFocusPolicy(Qt::NoFocus);
    FHeader->setSectionsClickable(false); // the rows keep their order: sorting is the items'
    FHeader->setSectionResizeMode(QHeaderView::Interactive);
    FHeader->setStretchLastSection(true);
    FHeader->setMinimumSectionSize(kMinColumn);
    FHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FDelegate = new QtColumnsDelegate(box, *FHeader, this);
    view.setItemDelegate(FDelegate);
    connect(FHeader, &QHeaderView::sectionResized, this, &QtListColumns::SectionResized);
    // The filter installed last runs first, so a paint event reaches MeasureRows before the view
    // paints, and the delegate draws with widths already settled.
    view.viewport()->installEventFilter(this);
    Sync();
}

QtListColumns::~QtListColumns() {
    // The order matters: with the filter gone, the margin change below no longer calls Place, and
    // the view gets its own delegate back before the header that the column delegate refers to is
    // deleted. The column delegate and the titles are children of this object and go after this
    // body.
    FView.viewport()->removeEventFilter(this);
    FView.setItemDelegate(FPlainDelegate);
    FView.SetHeaderRoom(0);
    delete FHeader;
}

void QtListColumns::Sync() {
    const int columns = FBox.ColumnCount();
    QStringList titles;
    bool anyTitle = false;
    for (int k = 0; k < columns; ++k) {
        const std::string_view title =
            k < FBox.Columns()->Count() ? FBox.Columns()->StringView(k) : std::string_view();
        anyTitle = anyTitle || !title.empty();
        titles += ShownTitle(title);
    }
    QStringList had;
    for (int k = 0; k < FTitles->columnCount(); ++k)
        had +=
            FTitles->horizontalHeaderItem(k) ? FTitles->horizontalHeaderItem(k)->text() : QString();
    if (had != titles) { // new columns: measured again from their titles
        // resizeSection emits sectionResized at once; without this flag SectionResized would take
        // these widths for the user's and MeasureRows would skip the columns from then on.
        FMeasuring = true;
        FTitles->clear();
        FTitles->setColumnCount(columns);
        FTitles->setHorizontalHeaderLabels(titles);
        // Keeps one entry per header section, which MeasureRows relies on when it indexes without
        // a check.
        FDragged.assign(static_cast<size_t>(columns), false);
        for (int k = 0; k < columns; ++k)
            FHeader->resizeSection(k, std::max(kMinColumn, FHeader->sectionSizeHint(k)));
        FMeasuring = false;
    }
    FHeader->setVisible(anyTitle);
    // The margin is set before Place, which reads the viewport's new position. Place is called
    // directly because an unchanged margin moves nothing and so sends no event.
    FView.SetHeaderRoom(anyTitle ? FHeader->sizeHint().height() : 0);
    Place();
    FView.viewport()->update();
}

// The header over the rows, as wide as they are (also while hidden: its sections place the
// fields).
void QtListColumns::Place() {
    const QRect rows = FView.viewport()->geometry();
    // isHidden is true only after an explicit hide, so a header in a view not yet shown still
    // counts with its full height.
    const int height = FHeader->isHidden() ? 0 : FHeader->sizeHint().height();
    FHeader->setGeometry(rows.left(), rows.top() - height, rows.width(),
                         std::max(height, FHeader->sizeHint().height()));
}

// Widens the columns (never narrows them) to the fields of the rows about to be painted.
void QtListColumns::MeasureRows(const QRect& exposed) {
    const int columns = std::min(FBox.ColumnCount(), FHeader->count());
    if (columns < 2) return; // one column takes the whole width
    const QModelIndex top = FView.indexAt(QPoint(0, std::max(exposed.top(), 0)));
    if (!top.isValid()) return;
    const QFontMetrics metrics(FView.font());
    int margin = 0;
    QStyleOptionViewItem option;
    option.initFrom(&FView);
    option.rect = FView.visualRect(top);
    option.widget = &FView;
    const int checkRoom = TextArea(option, margin).left() - option.rect.left();
    const int most = std::max(kMinColumn, FView.viewport()->width() * 2 / 3);
    const int rowHeight = std::max(1, option.rect.height());
    // The 2 covers rows cut at both edges: 100 pixels of 20-pixel rows give 7, and a strip
    // starting mid-row touches 6.
    const int rows = exposed.height() / rowHeight + 2;
    FMeasuring = true;
    for (int k = 0; k + 1 < columns; ++k) { // the last one stretches
        if (FDragged[static_cast<size_t>(k)]) continue;
        int wanted = FHeader->sectionSize(k);
        for (int r = top.row(); r < top.row() + rows && r < FBox.ViewCount(); ++r)
            wanted = std::max(wanted, metrics.horizontalAdvance(ShownField(FBox, r, k)) +
                                          2 * margin + kColumnGap + (k == 0 ? checkRoom : 0));
        // The cap never shrinks a column: in a viewport 300 wide it is 200, so a field needing 260
        // gets 200, while a column already 220 wide from its title stays at 220.
        wanted = std::min(wanted, std::max(most, FHeader->sectionSize(k)));
        if (wanted != FHeader->sectionSize(k)) FHeader->resizeSection(k, wanted);
    }
    FMeasuring = false;
}

void QtListColumns::SectionResized(int section, int, int) {
    // The stretched last section can be marked here when the view's width changes; this has no
    // effect, since MeasureRows leaves the last column out.
    if (!FMeasuring && section >= 0 && static_cast<size_t>(section) < FDragged.size())
        FDragged[static_cast<size_t>(section)] = true;
    // Rows outside the exposed strip need the new positions too. When the resize comes from
    // measuring during a paint, this queues another paint, and the repeats end because measured
    // widths only grow, up to a cap.
    FView.viewport()->update();
}

bool QtListColumns::eventFilter(QObject* watched, QEvent* e) {
    if (watched == FView.viewport()) {
        if (e->type() == QEvent::Paint) MeasureRows(static_cast<QPaintEvent*>(e)->rect());
        if (e->type() == QEvent::Resize || e->type() == QEvent::Move) Place();
    }
    return QObject::eventFilter(watched, e);
}

void SyncListColumns(QtListBoxPeer& view, TListBox& box, std::unique_ptr<QtListColumns>& columns) {
    // Dropping the columns restores the plain delegate and frees the header room; a new object
    // needs no Sync here, as its constructor calls it.
    if (!box.Columned())
        columns.reset();
    else if (columns)
        columns->Sync();
    else
        columns = std::make_unique<QtListColumns>(view, box);
}

} // namespace chsl::qt
