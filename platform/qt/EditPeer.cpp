#include "qt/EditPeer.h"

#include "qt/ChildPeer.h"
#include "qt/Convert.h"
#include "qt/Dispatch.h"
#include "qt/MarkKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

namespace chsl::qt {

QtEditPeer::QtEditPeer(TEdit& edit, QWidget* parent) : QLineEdit(parent), FEdit(&edit) {
    const QSignalBlocker block(this);
    setFocusPolicy(edit.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    setCursor(Qt::IBeamCursor); // not the form's sizing cursor: a window of its own
    MirrorChildCommon(*this, edit);
    SyncText();
    // textEdited comes from the user's edits only, never from setText.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        Forward([&] {
            if (!FEdit) return;
            const QByteArray bytes = text.toUtf8();
            FEdit->UserSetText(AnsiString(bytes.constData(), static_cast<size_t>(bytes.size())));
            FEdit->UserChange();
        });
    });
}

// Only a text that differs is set: setText moves the cursor to the end.
void QtEditPeer::SyncText() {
    const QString text = ToQString(FEdit->Text());
    if (text != this->text()) setText(text);
    const QString hint = ToQString(FEdit->TextHint());
    setPlaceholderText(hint);
    const AnsiString& name = FEdit->AccessibleName();
    setAccessibleName(name.empty() ? hint : ToQString(name));
    SyncInfo();
}

namespace {
constexpr int kInfoGap = 4; // between the typed text and the info text, and at the right edge
} // namespace

// The typed text ends where the info text begins: the right text margin is its width.
void QtEditPeer::SyncInfo() {
    const QString info = ToQString(FEdit->InfoText());
    if (info == FInfo) return;
    FInfo = info;
    const int width = info.isEmpty() ? 0 : fontMetrics().horizontalAdvance(info) + 2 * kInfoGap;
    setTextMargins(0, 0, width, 0);
    setAccessibleDescription(info);
    update();
}

void QtEditPeer::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    if (FInfo.isEmpty()) return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .adjusted(0, 0, -kInfoGap, 0);
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::PlaceholderText));
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, FInfo);
}

void QtEditPeer::Sync(TPeerSync what) {
    if (!FEdit) return;
    const QSignalBlocker block(this);
    if (what == TPeerSync::Caption || what == TPeerSync::AccessibleName)
        SyncText();
    else
        SyncChildCommon(*this, *FEdit, what);
}

void QtEditPeer::Invalidate(const TRect* rect) {
    rect ? update(ToQRect(*rect)) : update();
}

void QtEditPeer::Destroy() {
    FEdit = nullptr;
    QtDispatch::DisposeWidget(this);
}

TListBox* QtEditPeer::MarkingList() const {
    TListBox* box = FEdit ? FEdit->ListBox() : nullptr;
    return box && box->Marking() ? box : nullptr;
}

// Tab would move the focus before keyPressEvent sees it, and a window's shortcut could take
// Shift+Enter: for a list that marks, the line takes those keys and passes them on.
bool QtEditPeer::event(QEvent* e) {
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride;
    if (!key || !MarkingList() || MarkKeyOf(*static_cast<QKeyEvent*>(e), true) == MarkKey::None)
        return QLineEdit::event(e);
    if (e->type() == QEvent::KeyPress) keyPressEvent(static_cast<QKeyEvent*>(e));
    e->accept();
    return true;
}

// Up, Down, PageUp, PageDown as they are; Ctrl+Home and Ctrl+End as the list's Home and End
// (Home and End alone move the edit's cursor). Shift stays, for a list that extends its
// selection with it; so does Ctrl on the others for a list that marks (a move that keeps the
// marks, as it does without Ctrl). Ctrl+Space as it is: it toggles the selection of the list's
// current item (Space alone is the edit's); a marking list's keys as they are.
bool QtEditPeer::ForwardToList(QKeyEvent* e) {
    QWidget* list = FEdit ? PeerWidget(FEdit->ListBox()) : nullptr;
    if (!list || !list->isEnabled()) return false;
    Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool marking = MarkingList() != nullptr;
    if (marking && MarkKeyOf(*e, true) != MarkKey::None) {
        QCoreApplication::sendEvent(list, e);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (mods & ~(marking ? Qt::ShiftModifier | Qt::ControlModifier : Qt::ShiftModifier))
            return false;
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if ((mods & ~Qt::ShiftModifier) != Qt::ControlModifier) return false;
        mods &= ~Qt::ControlModifier;
        break;
    case Qt::Key_Space:
        if (mods != Qt::ControlModifier) return false;
        break;
    default:
        return false;
    }
    QKeyEvent moved(e->type(), e->key(), mods, e->text(), e->isAutoRepeat(), e->count());
    QCoreApplication::sendEvent(list, &moved);
    return true;
}

void QtEditPeer::keyPressEvent(QKeyEvent* e) {
    if (!ForwardToList(e)) QLineEdit::keyPressEvent(e);
}

} // namespace chsl::qt
