#include "qt/ListModel.h"

#include "qt/Convert.h"

#include <QSize>

namespace chsl::qt {

namespace {

// No list is wide enough to show more of an item than this: a longer item is shown, measured
// and elided from this prefix (cut at a character's start) and an ellipsis, so its cost per
// paint does not grow with its length. The model keeps the whole text.
constexpr size_t kShownBytes = 4096;

QString ShownText(std::string_view text) {
    if (text.size() <= kShownBytes) return ToQString(text);
    size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 sequence
    return ToQString(text.substr(0, cut)) + QChar(0x2026);
}

} // namespace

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
        return ShownText(FBox->Items()->StringView(FBox->ViewItem(row)));
    case Qt::SizeHintRole:
        return QSize(0, FBox->ItemHeight());
    default:
        return {};
    }
}

Qt::ItemFlags QtListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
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

void QtListModel::Reload() {
    beginResetModel();
    FRows = FBox ? FBox->ViewCount() : 0;
    endResetModel();
}

} // namespace chsl::qt
