#include "qt/ListBoxPeer.h"

#include "qt/ChildPeer.h"
#include "qt/Convert.h"
#include "qt/Dispatch.h"
#include "qt/FilterFeedback.h"
#include "qt/ListColumns.h"
#include "qt/ListModel.h"
#include "qt/MarkKeys.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>

namespace chsl::qt {

QtListBoxPeer::QtListBoxPeer(TListBox& box, QWidget* parent)
    : QtUniformListView(parent), FBox(nullptr), FModel(new QtListModel(box, this)) {
    const QSignalBlocker block(this);
    setEditTriggers(NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setSelectionBehavior(SelectRows);
    setModel(FModel); // reports an empty current item to currentChanged: not the user's
    setItemDelegate(new QtMatchDelegate(this, [this](int row) { return MatchesOf(row); }));
    FBox = &box;
    setFocusPolicy(box.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    setCursor(Qt::ArrowCursor); // not the form's sizing cursor: a window of its own
    MirrorChildCommon(*this, box);
    PushMode();
    SyncNoMatch();
    SyncListColumns(*this, box, FColumns);
}

QtListBoxPeer::~QtListBoxPeer() = default;

// ---- pushing the model's state (no signal reaches the model back)

void QtListBoxPeer::PushMode() {
    const QSignalBlocker block(selectionModel());
    setSelectionMode(!FBox->MultiSelect()     ? SingleSelection
                     : FBox->ExtendedSelect() ? ExtendedSelection
                                              : MultiSelection);
    PushSelection();
    PushCurrent(true);
}

void QtListBoxPeer::PushCurrent(bool scroll) {
    const QSignalBlocker block(selectionModel());
    const int i = FBox->ViewPosition(FBox->ItemIndex());
    const QModelIndex index = i >= 0 ? FModel->index(i) : QModelIndex();
    if (FBox->MultiSelect()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    } else if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    // A hidden view's viewport does not have its size yet; a hidden list scrolls to its
    // current item when it is shown instead.
    if (scroll && index.isValid()) {
        if (isVisible())
            scrollTo(index);
        else
            FScrollOnShow = true;
    }
    viewport()->update();
}

void QtListBoxPeer::showEvent(QShowEvent* e) {
    QtUniformListView::showEvent(e);
    if (!FScrollOnShow) return;
    FScrollOnShow = false;
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

void QtListBoxPeer::PushSelection() {
    if (!FBox->MultiSelect()) return PushCurrent(false); // the selection is the current item
    const QSignalBlocker block(selectionModel());
    QItemSelection selection;
    const int n = FBox->ViewCount();
    auto selected = [this](int position) { return FBox->Selected(FBox->ViewItem(position)); };
    for (int i = 0; i < n; ++i) {
        if (!selected(i)) continue;
        int last = i;
        while (last + 1 < n && selected(last + 1))
            ++last;
        selection.select(FModel->index(i), FModel->index(last));
        i = last;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    viewport()->update();
}

void QtListBoxPeer::PushAll() {
    {
        const QSignalBlocker block(selectionModel());
        FModel->Reload();
    }
    SyncListColumns(*this, *FBox, FColumns);
    PushMode();
}

void QtListBoxPeer::Sync(TPeerSync what) {
    if (!FBox) return;
    const QSignalBlocker block(this);
    switch (what) {
    case TPeerSync::ItemIndex:
        PushCurrent(true);
        break;
    case TPeerSync::Selection:
        PushSelection();
        break;
    case TPeerSync::SelectionMode:
        PushMode();
        break;
    case TPeerSync::ItemHeight:
    case TPeerSync::View:
        PushAll();
        SyncNoMatch();
        break;
    default:
        SyncChildCommon(*this, *FBox, what);
        break;
    }
}

void QtListBoxPeer::ItemsChanged(const TStringsChange& change) {
    if (!FBox) return;
    // A current item in sight stays where it is on the screen when all rows reload (the list
    // sorted, or a sorted batch merged in): it keeps its item, not its row.
    const QModelIndex was = currentIndex();
    const bool inSight = was.isValid() && viewport()->rect().intersects(visualRect(was));
    const int top = inSight ? visualRect(was).top() : 0;
    bool reloaded;
    {
        const QSignalBlocker block(selectionModel());
        reloaded = FModel->ItemsChanged(change);
    }
    SyncNoMatch();
    if (reloaded) {
        PushMode();
        if (inSight) KeepCurrentAt(top);
        return;
    }
    FollowCurrent();
}

// Qt moved its selection with the rows; the current item may need the model's word.
void QtListBoxPeer::FollowCurrent() {
    const QModelIndex current = currentIndex();
    if ((current.isValid() ? current.row() : -1) != FBox->ViewPosition(FBox->ItemIndex()))
        PushCurrent(false);
}

// Rows inserted run by run, as Qt moves its current row, selection and the row under the
// mouse with them, and as its accessibility announces them; what the user looks at stays on
// the screen: the current row in sight, else the top row. Many runs reload all rows instead.
void QtListBoxPeer::ItemsPlaced(const std::vector<int>& rows) {
    if (!FBox) return;
    const QModelIndex was = currentIndex();
    const bool inSight = was.isValid() && viewport()->rect().intersects(visualRect(was));
    const QPersistentModelIndex anchor(inSight ? was : indexAt(QPoint(0, 0)));
    const int top = anchor.isValid() ? visualRect(anchor).top() : 0;
    bool reloaded;
    {
        const QSignalBlocker block(selectionModel());
        reloaded = FModel->RowsPlaced(rows);
    }
    if (reloaded) {
        PushMode();
        if (inSight) KeepCurrentAt(top);
        return;
    }
    if (anchor.isValid()) KeepRowAt(anchor, top);
    FollowCurrent();
}

void QtListBoxPeer::KeepCurrentAt(int top) {
    KeepRowAt(currentIndex(), top);
}

void QtListBoxPeer::KeepRowAt(const QModelIndex& index, int top) {
    if (!index.isValid()) return;
    const QRect now = visualRect(index);
    if (now.height() <= 0) return;
    const int shift = now.top() - top; // pixels; per-item scrolling counts rows
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() +
                  (verticalScrollMode() == ScrollPerItem ? shift / now.height() : shift));
}

void QtListBoxPeer::Invalidate(const TRect* rect) {
    rect ? viewport()->update(ToQRect(*rect)) : viewport()->update();
}

void QtListBoxPeer::Destroy() {
    FBox = nullptr;
    FColumns.reset(); // it reads the list box
    if (!QtDispatch::ShuttingDown()) {
        const QSignalBlocker block(selectionModel());
        FModel->Detach();
    }
    QtDispatch::DisposeWidget(this);
}

// ---- the user's actions: the model first, then the notification

void QtListBoxPeer::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QtUniformListView::currentChanged(current, previous);
    if (!FBox || FInFocusIn) return;
    FUserChanged = true;
    Forward([&] {
        if (FBox) FBox->UserSetCurrent(current.isValid() ? current.row() : -1);
    });
}

void QtListBoxPeer::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected) {
    QtUniformListView::selectionChanged(selected, deselected);
    if (!FBox || FInFocusIn) return;
    FUserChanged = true;
    Forward([&] {
        for (const QItemSelectionRange& r : deselected)
            if (FBox) FBox->UserSetSelected(r.top(), r.bottom(), false);
        for (const QItemSelectionRange& r : selected)
            if (FBox) FBox->UserSetSelected(r.top(), r.bottom(), true);
    });
}

// Qt makes the first item current when a list without one gets the focus; the desktop's
// list box does not, so the model's state is put back.
void QtListBoxPeer::focusInEvent(QFocusEvent* e) {
    FInFocusIn = true;
    QtUniformListView::focusInEvent(e);
    FInFocusIn = false;
    if (FBox) PushCurrent(false);
}

void QtListBoxPeer::AfterUserInput(bool notify) {
    if (!FBox) return;
    if (!FBox->MultiSelect()) {
        const QModelIndex current = currentIndex();
        const bool consistent = current.isValid()
                                    ? selectionModel()->isSelected(current) &&
                                          selectionModel()->selectedIndexes().size() == 1
                                    : !selectionModel()->hasSelection();
        if (!consistent) PushCurrent(false);
    }
    if (notify)
        Forward([&] {
            if (FBox) FBox->UserClick();
        });
}

void QtListBoxPeer::keyPressEvent(QKeyEvent* e) {
    FUserChanged = false;
    const bool commit = Marking() && !(e->modifiers() & Qt::ShiftModifier);
    if (commit) CommitMarks();
    if (!Marking() || !MarkWithKey(*e)) QtUniformListView::keyPressEvent(e);
    if (commit) CommitMarks();
    AfterUserInput(FUserChanged);
}

// ---- marking

// Tab would move the focus before it reaches keyPressEvent, and a window's shortcut could take
// Shift+Enter: a marking list takes its keys first.
bool QtListBoxPeer::event(QEvent* e) {
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
    if (!key || !Marking() || MarkKeyOf(*static_cast<QKeyEvent*>(e), false) == MarkKey::None)
        return QtUniformListView::event(e);
    if (e->type() == QEvent::KeyPress) keyPressEvent(static_cast<QKeyEvent*>(e));
    e->accept();
    return true;
}

bool QtListBoxPeer::MarkWithKey(const QKeyEvent& e) {
    switch (MarkKeyOf(e, false)) {
    case MarkKey::None:
        return false;
    case MarkKey::ToggleAndNext:
        ToggleAndMoveOn();
        break;
    case MarkKey::MarkShown:
        if (FModel->rowCount() > 0)
            selectionModel()->select(
                QItemSelection(FModel->index(0), FModel->index(FModel->rowCount() - 1)),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        break;
    case MarkKey::ClearMarks: // hidden items too: the list box clears and pushes its selection
        if (FBox->SelCount() == 0) break;
        FUserChanged = true;
        Forward([&] {
            if (FBox) FBox->ClearSelection();
        });
        break;
    }
    return true;
}

// Qt keeps the selection's last toggle or Ctrl+click apart, and the next Shift range takes its
// place; each mark is made final before anything else happens, so a range only adds to it.
// (Selecting nothing commits what Qt held apart and changes no row.)
void QtListBoxPeer::CommitMarks() {
    if (selectionModel()) selectionModel()->select(QItemSelection(), QItemSelectionModel::Select);
}

void QtListBoxPeer::ToggleAndMoveOn() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    selectionModel()->select(current, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    const QModelIndex next = FModel->index(current.row() + 1);
    if (!next.isValid()) return;
    selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
    scrollTo(next);
}

// Moves keep the marks: a move, or a click, without Shift or Ctrl only moves the current row;
// with them, the extended selection's meaning (Shift: a range, Ctrl+click: a toggle).
QItemSelectionModel::SelectionFlags QtListBoxPeer::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* e) const {
    const QItemSelectionModel::SelectionFlags base = QtUniformListView::selectionCommand(index, e);
    if (!Marking() || !e) return base;
    switch (e->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(e);
        const bool move = IsMoveKey(key->key()) && !(key->modifiers() & Qt::ShiftModifier);
        return move ? QItemSelectionModel::NoUpdate : base;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const Qt::KeyboardModifiers mods = static_cast<const QInputEvent*>(e)->modifiers();
        return mods & (Qt::ShiftModifier | Qt::ControlModifier) ? base
                                                                : QItemSelectionModel::NoUpdate;
    }
    default:
        return base;
    }
}

// Over the rows: the current row's frame, drawn whether or not the list has the focus (the
// style draws its focus frame only while it has): in a marking list the filter line keeps the
// focus; and the no-match text while the filter hides every item.
void QtListBoxPeer::paintEvent(QPaintEvent* e) {
    QtUniformListView::paintEvent(e);
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    if (Marking() && current.isValid()) {
        const bool marked = selectionModel()->isSelected(current);
        painter.setPen(palette().color(QPalette::Active,
                                       marked ? QPalette::HighlightedText : QPalette::Highlight));
        painter.drawRect(visualRect(current).adjusted(0, 0, -1, -1));
    }
    if (FBox && FBox->ShowsNoMatch())
        PaintNoMatch(painter, *viewport(), ToQString(FBox->NoMatchText()));
}

// Only the left button selects, as on the desktop.
void QtListBoxPeer::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return e->ignore();
    FUserChanged = false;
    if (Marking() && !(e->modifiers() & Qt::ShiftModifier)) CommitMarks();
    QtUniformListView::mousePressEvent(e);
    FPressNotified = indexAt(e->position().toPoint()).isValid();
    AfterUserInput(FPressNotified);
}

void QtListBoxPeer::mouseMoveEvent(QMouseEvent* e) {
    FUserChanged = false;
    QtUniformListView::mouseMoveEvent(e);
    AfterUserInput(FUserChanged && (e->buttons() & Qt::LeftButton));
}

void QtListBoxPeer::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return e->ignore();
    FUserChanged = false;
    QtUniformListView::mouseReleaseEvent(e);
    if (Marking() && !(e->modifiers() & Qt::ShiftModifier)) CommitMarks();
    AfterUserInput(FUserChanged && !FPressNotified);
    FPressNotified = false;
}

void QtListBoxPeer::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return e->ignore();
    FUserChanged = false;
    // Qt may treat it as a press (on another item): clicks then.
    QtUniformListView::mouseDoubleClickEvent(e);
    Forward([&] {
        if (FBox) FBox->UserDblClick();
    });
}

// ---- the tooltip of an item too wide for its row

bool QtListBoxPeer::viewportEvent(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QtUniformListView::viewportEvent(e);
    const auto* help = static_cast<QHelpEvent*>(e);
    const QModelIndex index = indexAt(help->pos());
    const QString tip =
        index.isValid() && !RowTextFits(index) ? FModel->TipText(index.row()) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    }
    return true;
}

// Measured as the style draws a row's text: the displayed text within the text area less the
// text margins on both sides.
bool QtListBoxPeer::RowTextFits(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.text = index.data(Qt::DisplayRole).toString();
    option.features |= QStyleOptionViewItem::HasDisplay;
    const QRect area = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return option.fontMetrics.horizontalAdvance(option.text) <= area.width() - 2 * margin;
}

// ---- what the filter matched

RowMatches QtListBoxPeer::MatchesOf(int row) const {
    if (!FBox || row < 0 || row >= FBox->ViewCount()) return {};
    const int item = FBox->ViewItem(row);
    return {FBox->Items()->StringView(item), FBox->MatchRanges(item)};
}

void QtListBoxPeer::SyncNoMatch() {
    const QString text = FBox && FBox->ShowsNoMatch() ? ToQString(FBox->NoMatchText()) : QString();
    if (text != accessibleDescription()) setAccessibleDescription(text);
}

} // namespace chsl::qt
