#include "qt/UniformListView.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStylePainter>

#include <algorithm>
#include <climits>

namespace chsl::qt {

namespace {

int ClampToInt(qint64 v) {
    return static_cast<int>(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

// The event QListView sends for a row: it names the row as the accessible child.
void NotifyAccessibility(QObject* view, QAccessible::Event type, int row) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(view, type);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

QModelIndex FirstIndex(const QItemSelection& selection) {
    return selection.isEmpty() ? QModelIndex() : QModelIndex(selection.first().topLeft());
}

} // namespace

QtUniformListView::QtUniformListView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);                            // for QListView's own size hint
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // rows are as wide as the viewport
}

// ---- rows and their places

int QtUniformListView::Rows() const {
    const QAbstractItemModel* rows = model(); // none before setModel
    return rows && rows->columnCount(rootIndex()) > 0 ? rows->rowCount(rootIndex()) : 0;
}

int QtUniformListView::RowHeight() const {
    const QModelIndex first = Row(0);
    if (!first.isValid()) return 1;
    QSize size = first.data(Qt::SizeHintRole).toSize();
    if (!size.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        size = itemDelegateForIndex(first)->sizeHint(option, first);
    }
    return std::max(size.height(), 1);
}

// What one step of the vertical scroll bar scrolls: a row, or a pixel.
int QtUniformListView::PixelsPerStep() const {
    return verticalScrollMode() == ScrollPerItem ? RowHeight() : 1;
}

// The rows that fit wholly in the viewport.
int QtUniformListView::FullRows() const {
    return viewport()->height() / RowHeight();
}

QModelIndex QtUniformListView::Row(int row) const {
    return model() ? model()->index(row, modelColumn(), rootIndex()) : QModelIndex();
}

// The rows QListView's layout finds in a rectangle of contents coordinates, normalised as Qt
// does: from the row at its top (the first row above the rows, the last just below them) to
// the last row that starts at or above its bottom; none left of the rows or further below.
QtUniformListView::RowRange QtUniformListView::RowsIn(const QRect& contents) const {
    QRect area = contents.normalized();
    if (isRightToLeft()) area.moveLeft(viewport()->width() - area.left() - area.width());
    const int n = Rows();
    const qint64 h = RowHeight();
    if (n == 0 || area.right() < 0 || area.top() > n * h) return {0, -1};
    const int first =
        area.top() < 0 ? 0 : static_cast<int>(std::min<qint64>(area.top() / h, n - 1));
    const int last =
        area.bottom() < 0 ? -1 : static_cast<int>(std::min<qint64>(area.bottom() / h, n - 1));
    return {first, last};
}

// A posted layout runs before a geometric answer, as in QListView; it costs no pass over rows.
void QtUniformListView::LayOutIfPending() const {
    const_cast<QtUniformListView*>(this)->executeDelayedItemsLayout();
}

QRect QtUniformListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn() || index.row() >= Rows())
        return {};
    LayOutIfPending();
    const qint64 h = RowHeight();
    return QRect(0, ClampToInt(index.row() * h - verticalOffset()), viewport()->width(),
                 static_cast<int>(h));
}

QModelIndex QtUniformListView::indexAt(const QPoint& p) const {
    LayOutIfPending();
    const RowRange rows =
        RowsIn(QRect(p + QPoint(horizontalOffset(), verticalOffset()), QSize(1, 1)));
    if (rows.second < rows.first) return {};
    const QModelIndex index = Row(rows.second);
    return visualRect(index).contains(p) ? index : QModelIndex();
}

int QtUniformListView::horizontalOffset() const {
    return 0; // no horizontal scrolling
}

int QtUniformListView::verticalOffset() const {
    return ClampToInt(qint64(verticalScrollBar()->value()) * PixelsPerStep());
}

// ---- layout and scrolling

void QtUniformListView::doItemsLayout() {
    // Showing the vertical scroll bar resizes the viewport; as in QListView, that starts no
    // second layout while this one runs.
    const State old = state();
    setState(ExpandingState);
    setViewportMargins(viewportMargins()); // lays out the scroll bars and viewport now
    QAbstractItemView::doItemsLayout();    // the geometries and a repaint, no pass over the rows
    setState(old);
}

void QtUniformListView::updateGeometries() {
    UpdateScrollBars();
    QAbstractItemView::updateGeometries();
    setViewportMargins(viewportMargins()); // the viewport's width with the new scroll bar, now
}

// The ranges of QListView: per item, whole rows a page, the last page ending with the last
// row; per pixel, the rows' height less the viewport's. Never a horizontal range.
void QtUniformListView::UpdateScrollBars() {
    QScrollBar* bar = verticalScrollBar();
    horizontalScrollBar()->setRange(0, 0);
    const int n = Rows();
    if (geometry().isEmpty() || n == 0) return bar->setRange(0, 0);
    horizontalScrollBar()->setPageStep(viewport()->width()); // paces auto scrolling, as in Qt
    const qint64 height = qint64(n) * RowHeight();
    if (verticalScrollMode() == ScrollPerItem) {
        const int page = height <= viewport()->height() ? n + 1 : FullRows();
        bar->setSingleStep(1);
        bar->setPageStep(page);
        bar->setRange(0, n - page);
    } else {
        bar->setSingleStep(RowHeight());
        bar->setPageStep(viewport()->height());
        bar->setRange(0, ClampToInt(height - viewport()->height()));
    }
}

void QtUniformListView::scrollContentsBy(int /*dx*/, int dy) {
    QListView::scrollContentsBy(0, 0); // ends Qt's pending scroll to a pressed row; moves nothing
    viewport()->scroll(0, dy * PixelsPerStep());
}

void QtUniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.parent() != rootIndex() || index.column() != modelColumn()) return;
    const QRect rect = visualRect(index);
    if (!rect.isValid()) return;
    if (hint == EnsureVisible && viewport()->rect().contains(rect)) {
        viewport()->update(rect);
        return;
    }
    verticalScrollBar()->setValue(ScrollValueFor(index.row(), rect, hint));
}

// QListView's scroll value that shows the row at rect (viewport coordinates) as hinted; a row
// not wholly visible goes to the edge it is beyond.
int QtUniformListView::ScrollValueFor(int row, const QRect& rect, ScrollHint hint) const {
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible)
        hint = rect.top() < area.top()         ? PositionAtTop
               : rect.bottom() > area.bottom() ? PositionAtBottom
                                               : EnsureVisible;
    const int value = verticalScrollBar()->value();
    if (verticalScrollMode() == ScrollPerPixel) {
        switch (hint) {
        case PositionAtTop:
            return value + rect.top();
        case PositionAtBottom:
            return value + std::min(rect.top(), rect.bottom() - area.bottom());
        case PositionAtCenter:
            return value + rect.top() - (area.height() - rect.height()) / 2;
        default:
            return value;
        }
    }
    const int fit = std::min(row + 1, std::max(1, FullRows())); // whole rows ending with row
    switch (hint) {
    case PositionAtTop:
        return row;
    case PositionAtBottom:
        return row - fit + 1;
    case PositionAtCenter:
        return row - fit / 2;
    default:
        return value;
    }
}

// ---- keys and selection

// As QListView in one column: Left and Right stay; without a current row, any key goes to
// the first; a page moves by the rows that fit, less one, so the row left stays in view.
QModelIndex QtUniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return Row(0);
    const int row = current.row();
    const int last = Rows() - 1;
    const bool rowFillsView = RowHeight() >= viewport()->height();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        return Row(std::max(row - 1, 0));
    case MoveDown:
    case MoveNext:
        return Row(std::min(row + 1, last));
    case MovePageUp:
        return rowFillsView ? Row(std::max(row - 1, 0)) : Row(PageUpRow(row));
    case MovePageDown:
        return rowFillsView ? Row(std::min(row + 1, last)) : Row(PageDownRow(row));
    case MoveHome:
        return Row(0);
    case MoveEnd:
        return Row(last);
    default:
        return current;
    }
}

// QListView's PageUp in closed form. Qt moves a rectangle one row high (two pixels at the
// top) down a pixel at a time from a page above the row, takes the row under it nearest to
// the row, and stops at the first that starts within a page of it. With rows of one or two
// pixels that lands a row or two off, in Qt as here.
int QtUniformListView::PageUpRow(int row) const {
    const qint64 h = RowHeight();
    const qint64 start = row * h - viewport()->height() + 1;
    const bool atTop = start < h;
    const qint64 top = atTop ? 1 : start + 1; // the first rectangle looked at, one step down
    const qint64 bottom = atTop ? 2 : start + h;
    const int last = Rows() - 1;
    const int reached = static_cast<int>(std::clamp<qint64>(row, std::min<qint64>(top / h, last),
                                                            std::min<qint64>(bottom / h, last)));
    return std::max(row + 1 - FullRows(), reached);
}

// QListView's PageDown the same way: up from a page below the row (two pixels at the end),
// stopping at the first row that ends within a page of the row.
int QtUniformListView::PageDownRow(int row) const {
    const qint64 h = RowHeight();
    const qint64 end = Rows() * h;
    qint64 top = row * h + viewport()->height() - 1;
    if (top + h - 1 > end - h) top = end - 1; // a rectangle of two pixels at the end
    const int reached =
        static_cast<int>(std::min<qint64>(std::max<qint64>(top - 1, 0) / h, Rows() - 1));
    return std::min(row + FullRows() - 1, std::max(row, reached));
}

// The rows from the one at the rectangle's first corner to the one at its opposite corner
// (viewport coordinates), or none when a corner is on no row.
QtUniformListView::RowRange QtUniformListView::CornerRows(const QRect& rect) const {
    const QPoint offset(horizontalOffset(), verticalOffset());
    const RowRange a = RowsIn(QRect(rect.topLeft() + offset, QSize(1, 1)));
    const RowRange b = RowsIn(QRect(rect.bottomRight() + offset, QSize(1, 1)));
    if (a.second < a.first || b.second < b.first) return {0, -1};
    return {std::min(a.second, b.second), std::max(a.second, b.second)};
}

// As QListView: a drag selects every row its rectangle touches; a press, a key or a
// Shift-click the rows between the rectangle's corners.
void QtUniformListView::setSelection(const QRect& rect,
                                     QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel()) return;
    LayOutIfPending();
    const RowRange rows = state() == DragSelectingState
                              ? RowsIn(rect.translated(horizontalOffset(), verticalOffset()))
                              : CornerRows(rect);
    QItemSelection selection;
    if (rows.first <= rows.second) selection.select(Row(rows.first), Row(rows.second));
    selectionModel()->select(selection, command);
}

void QtUniformListView::selectAll() {
    // QListView's looks at every row for hidden ones; no row is hidden here.
    const int n = Rows();
    if (!selectionModel() || n == 0 ||
        (selectionMode() != MultiSelection && selectionMode() != ExtendedSelection))
        return QListView::selectAll();
    const auto behaviour = selectionBehavior() == SelectRows      ? QItemSelectionModel::Rows
                           : selectionBehavior() == SelectColumns ? QItemSelectionModel::Columns
                                                                  : QItemSelectionModel::NoUpdate;
    const QModelIndex last =
        model()->index(n - 1, model()->columnCount(rootIndex()) - 1, rootIndex());
    selectionModel()->select(QItemSelection(model()->index(0, 0, rootIndex()), last),
                             QItemSelectionModel::ClearAndSelect | behaviour);
}

QRegion QtUniformListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect area = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex()) continue;
        const QRect rect(visualRect(Row(range.top())).topLeft(),
                         visualRect(Row(range.bottom())).bottomRight());
        if (area.intersects(rect)) region += rect;
    }
    return region;
}

// QListView's accessibility events ask its row layout for the row; the row is its number.
void QtUniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    if (current.isValid() && hasFocus())
        NotifyAccessibility(this, QAccessible::Focus, current.row());
}

void QtUniformListView::selectionChanged(const QItemSelection& selected,
                                         const QItemSelection& deselected) {
    // As QListView: the first row of each change only.
    const QModelIndex added = FirstIndex(selected);
    const QModelIndex removed = FirstIndex(deselected);
    if (added.isValid()) NotifyAccessibility(this, QAccessible::SelectionAdd, added.row());
    if (removed.isValid()) NotifyAccessibility(this, QAccessible::SelectionRemove, removed.row());
    QAbstractItemView::selectionChanged(selected, deselected);
}

// ---- painting

bool QtUniformListView::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverMove)
        FHover = indexAt(static_cast<QHoverEvent*>(e)->position().toPoint());
    else if (e->type() == QEvent::HoverLeave)
        FHover = QPersistentModelIndex();
    return QListView::viewportEvent(e);
}

// QListView's painting, over the rows in the exposed rectangle only.
void QtUniformListView::paintEvent(QPaintEvent* e) {
    if (!itemDelegate()) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QStylePainter painter(viewport());
    const RowRange rows = RowsIn(e->rect().translated(horizontalOffset(), verticalOffset()));
    for (int row = rows.first; row <= rows.second; ++row)
        PaintRow(painter, option, row);
}

// A row's look as QListView gives it: selected, enabled, focused, under the mouse.
QStyleOptionViewItem QtUniformListView::RowOption(QStyleOptionViewItem option,
                                                  const QModelIndex& index) const {
    option.rect = visualRect(index);
    if (selectionModel() && selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    if (option.state & QStyle::State_Enabled) {
        const bool enabled = model()->flags(index) & Qt::ItemIsEnabled;
        option.state.setFlag(QStyle::State_Enabled, enabled);
        option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
    }
    if (index == currentIndex() && (hasFocus() || viewport()->hasFocus())) {
        option.state |= QStyle::State_HasFocus;
        if (state() == EditingState) option.state |= QStyle::State_Editing;
    }
    option.state.setFlag(QStyle::State_MouseOver, index == FHover);
    return option;
}

void QtUniformListView::PaintRow(QStylePainter& painter, const QStyleOptionViewItem& base,
                                 int row) const {
    const QModelIndex index = Row(row);
    QStyleOptionViewItem option = RowOption(base, index);
    if (alternatingRowColors()) { // the alternate background, never the selection's
        option.features.setFlag(QStyleOptionViewItem::Alternate, row & 1);
        QStyleOptionViewItem background = option;
        background.state &= ~QStyle::State_Selected;
        painter.drawPrimitive(QStyle::PE_PanelItemViewRow, background);
    }
    itemDelegateForIndex(index)->paint(&painter, option, index);
}

} // namespace chsl::qt
