#pragma once
// The adapter that lets a QListView read a list box's items where they are: no copy, no
// widget per item. Its rows are the positions of the list box's view (the items its filter
// shows), and the changes it follows are given in them. Text is shown as qt/ItemText.h says
// (control characters as pictures, a bounded prefix); the list box's bytes never change. Every
// row has the list box's ItemHeight.

#include "controls/StdCtrls.h"
#include "rtl/Namespaces.h"

#include <QAbstractListModel>

#include <vector>

namespace chsl::rtl {
struct TStringsChange;
}

namespace chsl::qt {

class QtListModel : public QAbstractListModel {
    Q_OBJECT
public:
    QtListModel(TListBox& box, QObject* parent);
    void Detach(); // the list box is gone: no rows

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Follows a change of the items (made before this call); true when it had to reload
    // all rows (which drops the view's selection).
    bool ItemsChanged(const TStringsChange& change);
    // Follows rows inserted at the ascending positions rows (after the change), run by run;
    // true when it reloaded all rows instead (many runs, or rows that do not add up).
    bool RowsPlaced(const std::vector<int>& rows);
    void Reload();
    // The tooltip text of a row (qt/ItemText.h), empty outside the rows.
    QString TipText(int row) const;

private:
    TListBox* FBox;
    int FRows; // the rows the view knows of, which may lag the items during a change
};

} // namespace chsl::qt
