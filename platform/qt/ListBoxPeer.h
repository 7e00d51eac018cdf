#pragma once
// The peer of a list box: a list view with rows of one height (QtUniformListView) over the
// list box's own items (QtListModel), so a million items show at once.
//
// Notifications follow the desktop's list box: a mouse press on an item raises OnClick every
// time (also on the current item); each keyboard move of the current item or change of the
// selection raises it once; a double-click raises OnDblClick after the click of its first
// press. Changes pushed from the model raise nothing.
//
// A list that marks (TListBox::Marking) moves its current row without touching the
// selection, toggles and selects with the keys of qt/MarkKeys.h, shows each selected row's
// check mark and frames the current row also while another control has the focus.
//
// An item that its row cannot show whole (its shown text wider than the row's text area)
// shows its text in a tooltip while the mouse rests on it; an item that fits shows none.
//
// With the list box's HighlightMatches, rows show the filter's matched parts (qt/FilterFeedback.h);
// while its filter hides every item, it shows its NoMatchText, also as its accessible description.

#include "controls/ListBoxPlaces.h"
#include "controls/StdCtrls.h"
#include "qt/FilterFeedback.h"
#include "qt/UniformListView.h"
#include "rtl/Namespaces.h"

#include <memory>

namespace chsl::qt {

class QtListModel;
class QtListColumns;

class QtListBoxPeer : public QtUniformListView, public TListBoxPeer, public TListBoxPlacesPeer {
    Q_OBJECT
public:
    QtListBoxPeer(TListBox& box, QWidget* parent);
    ~QtListBoxPeer() override;
    QtListModel* Adapter() const { return FModel; }
    QtListColumns* Columns() const { return FColumns.get(); } ///< null while not Columned
    void SetHeaderRoom(int height) { setViewportMargins(0, height, 0, 0); } ///< above the rows

    void Sync(TPeerSync what) override;
    void Invalidate(const TRect* rect) override;
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    bool Focused() const override { return hasFocus(); }
    void Destroy() override;
    void ItemsChanged(const TStringsChange& change) override;
    void ItemsPlaced(const std::vector<int>& rows) override;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* e) const override;

private:
    bool Marking() const { return FBox && FBox->Marking(); }
    bool MarkWithKey(const QKeyEvent& e); ///< true when the key was a marking key
    void ToggleAndMoveOn();
    void CommitMarks();
    void SyncNoMatch();
    RowMatches MatchesOf(int row) const;
    bool RowTextFits(const QModelIndex& index) const;
    void PushMode();
    void PushCurrent(bool scroll);
    void PushSelection();
    void PushAll();
    void KeepCurrentAt(int top); ///< scrolls so that the current row's top is at top
    void KeepRowAt(const QModelIndex& index, int top);
    void FollowCurrent();
    void AfterUserInput(bool notify);

    TListBox* FBox;
    QtListModel* FModel;
    bool FUserChanged = false; // the user changed the current item or the selection
    bool FPressNotified = false;
    bool FInFocusIn = false;
    bool FScrollOnShow = false; // the current item was set while the view was hidden
    std::unique_ptr<QtListColumns> FColumns;
};

} // namespace chsl::qt
