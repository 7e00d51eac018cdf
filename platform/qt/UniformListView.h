#pragma once
// A QListView whose rows all have one height, in one column, top to bottom, each as wide as
// the viewport, with no horizontal scrolling. QListView lays out a list by visiting every row
// and storing its position, on show, resize, scrolling to an item and every change of the
// rows; here each geometric question (a row's rectangle, the row at a point, the rows in a
// rectangle, the scroll range, the move of a key) is answered from row numbers, so a million
// rows cost what ten do. Answers match QListView's in ListMode for such rows, in both of
// Qt's vertical scroll modes (per item, the style's default, or per pixel).
//
// The row height is the first row's Qt::SizeHintRole (else the delegate's size hint). Keys
// and selections take every row as enabled; not supported: hidden rows, wrapping, grid,
// spacing, icon mode, drag and drop, a viewport of no width. It stays a QListView so that
// Qt's accessibility gives it the list interface.

#include "rtl/Namespaces.h"
#include <QListView>
#include <QPersistentModelIndex>

#include <utility>

class QStylePainter;

namespace chsl::qt {

class QtUniformListView : public QListView {
    Q_OBJECT
public:
    explicit QtUniformListView(QWidget* parent);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& p) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;
    void selectAll() override;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    using RowRange = std::pair<int, int>; // first and last row; empty when last < first

    int Rows() const;
    int RowHeight() const;
    int PixelsPerStep() const;
    int FullRows() const;
    QModelIndex Row(int row) const;
    RowRange RowsIn(const QRect& contents) const;
    RowRange CornerRows(const QRect& rect) const;
    int ScrollValueFor(int row, const QRect& rect, ScrollHint hint) const;
    int PageUpRow(int row) const;
    int PageDownRow(int row) const;
    void UpdateScrollBars();
    void LayOutIfPending() const;
    QStyleOptionViewItem RowOption(QStyleOptionViewItem option, const QModelIndex& index) const;
    void PaintRow(QStylePainter& painter, const QStyleOptionViewItem& base, int row) const;

    QPersistentModelIndex FHover; // the row under the mouse, as QListView tracks it
};

} // namespace chsl::qt
