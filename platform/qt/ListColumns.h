#pragma once
// The columns of a list box peer whose list box is Columned: a header of the titles above the
// rows (hidden when every title is empty) and a delegate that draws each row's fields in the
// header's sections. A column is as wide as the widest of its title and the fields shown in it
// so far (measured on the rows being painted only, so a million rows cost a screenful; at most
// two thirds of the list's width), until the user drags its edge in the header; the last
// column takes the rest of the width. Fields show as qt/ItemText.h shows items, cut with an
// ellipsis at their column's edge.

#include "controls/StdCtrls.h"
#include "rtl/Namespaces.h"

#include <QObject>

#include <memory>
#include <vector>

class QHeaderView;
class QStandardItemModel;
class QAbstractItemDelegate;

namespace chsl::qt {

class QtListBoxPeer;

class QtListColumns : public QObject {
    Q_OBJECT
public:
    QtListColumns(QtListBoxPeer& view, TListBox& box);
    ~QtListColumns() override;
    // The list box's titles and fields again (its columns changed, or its rows reloaded).
    void Sync();
    QHeaderView* Header() const { return FHeader; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Place();
    void MeasureRows(const QRect& exposed);
    void SectionResized(int section, int oldSize, int newSize);

    QtListBoxPeer& FView;
    TListBox& FBox;
    QHeaderView* FHeader;
    QStandardItemModel* FTitles;
    QAbstractItemDelegate* FDelegate;
    QAbstractItemDelegate* FPlainDelegate; // the view's own, given back when the columns go
    std::vector<bool> FDragged;            // the user set the column's width
    bool FMeasuring = false;
};

// Makes, keeps or drops the columns of a peer as its list box is Columned or not.
void SyncListColumns(QtListBoxPeer& view, TListBox& box, std::unique_ptr<QtListColumns>& columns);

} // namespace chsl::qt
