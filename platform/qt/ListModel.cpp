#include "qt/ListModel.h"

#include "qt/ItemText.h"

#include <QSize>

namespace chsl::qt {

QtListModel::QtListModel(TListBox& box, QObject* parent)
    : QAbstractListModel(parent), FBox(&box), FRows(box.ViewCount()) {}

void QtListModel::Detach() {
    beginResetModel();
    FBox = nullptr;
    FRows = 0;
    endResetModel();
}

int QtListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FRows;
}

QVariant QtListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!FBox || !index.isValid() || row >= FRows || row >= FBox->ViewCount()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return ShownItemText(FBox->Items()->StringView(FBox->ViewItem(row)));
    case Qt::SizeHintRole:
        return QSize(0, FBox->ItemHeight());
    case Qt::CheckStateRole: // a marking list's check marks, drawn and read out as checked
        if (!FBox->Marking()) return {};
        return FBox->Selected(FBox->ViewItem(row)) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

QString QtListModel::TipText(int row) const {
    if (!FBox || row < 0 || row >= FRows || row >= FBox->ViewCount()) return {};
    return ItemTipText(FBox->Items()->StringView(FBox->ViewItem(row)));
}

// A marking list's rows are checkable for assistive technology; the mark itself is the
// selection, changed by the view's keys and clicks, never by setData.
Qt::ItemFlags QtListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return FBox && FBox->Marking() ? flags | Qt::ItemIsUserCheckable : flags;
}

bool QtListModel::ItemsChanged(const TStringsChange& c) {
    if (!FBox) return false;
    const int count = FBox->ViewCount();
    switch (c.kind) {
    case TStringsChange::Inserted:
        if (c.index > FRows || FRows + c.count != count) return Reload(), true;
        beginInsertRows(QModelIndex(), c.index, c.index + c.count - 1);
        FRows = count;
        endInsertRows();
        break;
    case TStringsChange::Removed:
        if (c.index + c.count > FRows || FRows - c.count != count) return Reload(), true;
        beginRemoveRows(QModelIndex(), c.index, c.index + c.count - 1);
        FRows = count;
        endRemoveRows();
        break;
    case TStringsChange::Changed:
        if (c.index + c.count > FRows) return Reload(), true;
        emit dataChanged(index(c.index), index(c.index + c.count - 1));
        break;
    case TStringsChange::Reset:
        Reload();
        return true;
    }
    return false;
}

// Each run of rows is one insertion for the view, its selection and its accessibility: a
// merge of a few items into a long list costs their runs, not the list. Beyond this many runs
// one reload costs less.
constexpr size_t kMostRuns = 256;

bool QtListModel::RowsPlaced(const std::vector<int>& rows) {
    if (!FBox) return false;
    const int count = FBox->ViewCount();
    size_t runs = 0;
    bool ascending = true;
    for (size_t k = 0; k < rows.size(); ++k) {
        runs += k == 0 || rows[k] != rows[k - 1] + 1;
        ascending = ascending && (k == 0 || rows[k] > rows[k - 1]);
    }
    const bool fits = ascending && !rows.empty() && rows.front() >= 0 && rows.back() < count &&
                      FRows + static_cast<int>(rows.size()) == count;
    if (!fits || runs > kMostRuns) return Reload(), true;
    for (size_t k = 0; k < rows.size();) {
        size_t end = k + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1)
            ++end;
        beginInsertRows(QModelIndex(), rows[k], rows[end - 1]);
        FRows += static_cast<int>(end - k);
        endInsertRows();
        k = end;
    }
    return false;
}

void QtListModel::Reload() {
    beginResetModel();
    FRows = FBox ? FBox->ViewCount() : 0;
    endResetModel();
}

} // namespace chsl::qt
