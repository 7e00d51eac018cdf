#include "qt/FormPeer.h"

#include "qt/ChildPeer.h"
#include "qt/Convert.h"
#include "qt/Dispatch.h"
#include "qt/FormWindow.h"
#include "qt/HostWindow.h"
#include "qt/PaintContext.h"
#include "qt/WidgetLook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QWindow>

#include <algorithm>

namespace chsl::qt {

namespace {
// A child widget without a font of its own follows this window's font in Qt; one whose
// control keeps its own font gets it again.
void ReapplyChildFonts(const TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        if (QWidget* w = PeerWidget(c)) SyncChildCommon(*w, *c, TPeerSync::Font);
        if (const auto* inner = dynamic_cast<const TWinControl*>(c)) ReapplyChildFonts(*inner);
    }
}
} // namespace

QtFormPeer::QtFormPeer(TForm& form)
    : QWidget(nullptr, WindowFlagsFor(form.BorderStyle(), form.FormStyle(), HasHostWindow(form))),
      FForm(&form), FFlags(windowFlags()), FHosted(HasHostWindow(form)) {
    const QSignalBlocker block(this);
    setObjectName(ToQString(form.Name()));
    setMouseTracking(true); // WM_NCHITTEST follows the mouse over the form's own surface
    setWindowTitle(ToQString(form.Caption()));
    setAccessibleName(ToQString(form.AccessibleName()));
    ApplyFont(*this, ToQFont(*form.Font()));
    setEnabled(form.Enabled());
    ApplySize();
    ApplyPosition();
    // Enter and Esc belong to the form's buttons, whichever control has the focus.
    AddDialogKey(Qt::Key_Return, TDialogKey::Enter);
    AddDialogKey(Qt::Key_Enter, TDialogKey::Enter);
    AddDialogKey(Qt::Key_Escape, TDialogKey::Escape);
    AddDialogKey(Qt::CTRL | Qt::Key_Return, TDialogKey::CtrlEnter);
    AddDialogKey(Qt::CTRL | Qt::Key_Enter, TDialogKey::CtrlEnter);
    ApplyShortCuts();
}

void QtFormPeer::AddDialogKey(const QKeySequence& keys, TDialogKey meaning) {
    auto* s = new QShortcut(keys, this);
    s->setContext(Qt::WindowShortcut);
    s->setAutoRepeat(false);
    connect(s, &QShortcut::activated, this, [this, meaning] {
        Forward([&] {
            if (FForm) FForm->DialogKey(meaning);
        });
    });
}

namespace {
// A form's key as Qt names it; an empty sequence for a key Qt has no name for.
QKeySequence ToQKeySequence(TShortCut key) {
    const int code = key & 0xFF;
    int qtKey = 0;
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        qtKey = code; // Qt::Key_0.., Qt::Key_A.. are the characters' codes
    else if (code >= 0x70 && code <= 0x87)
        qtKey = Qt::Key_F1 + (code - 0x70);
    else {
        static const std::pair<int, int> named[] = {
            {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return},
            {0x1B, Qt::Key_Escape},    {0x20, Qt::Key_Space},  {0x21, Qt::Key_PageUp},
            {0x22, Qt::Key_PageDown},  {0x23, Qt::Key_End},    {0x24, Qt::Key_Home},
            {0x25, Qt::Key_Left},      {0x26, Qt::Key_Up},     {0x27, Qt::Key_Right},
            {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete}};
        for (const auto& [vk, qt] : named)
            if (vk == code) qtKey = qt;
    }
    if (!qtKey) return {};
    Qt::KeyboardModifiers mods;
    if (key & scCtrl) mods |= Qt::ControlModifier;
    if (key & scShift) mods |= Qt::ShiftModifier;
    if (key & scAlt) mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(qtKey)));
}
} // namespace

void QtFormPeer::ApplyShortCuts() {
    for (QShortcut* s : FShortCuts)
        delete s;
    FShortCuts.clear();
    for (const TShortCut key : FForm->ShortCuts()) {
        const QKeySequence sequence = ToQKeySequence(key);
        if (sequence.isEmpty()) continue;
        auto* s = new QShortcut(sequence, this);
        s->setContext(Qt::WindowShortcut);
        s->setAutoRepeat(false);
        connect(s, &QShortcut::activated, this, [this, key] {
            Forward([&] {
                if (FForm) FForm->ShortCutPressed(key);
            });
        });
        FShortCuts.push_back(s);
    }
}

// ---- mirroring the form

void QtFormPeer::Sync(TPeerSync what) {
    if (!FForm) return;
    const QSignalBlocker block(this);
    switch (what) {
    case TPeerSync::Bounds:
        ApplySize();
        ApplyPosition();
        break;
    case TPeerSync::Caption:
        setWindowTitle(ToQString(FForm->Caption()));
        break;
    case TPeerSync::AccessibleName: // empty: the title
        setAccessibleName(ToQString(FForm->AccessibleName()));
        break;
    case TPeerSync::Enabled:
        setEnabled(FForm->Enabled());
        break;
    case TPeerSync::Font:
        ApplyFont(*this, ToQFont(*FForm->Font()));
        ReapplyChildFonts(*FForm);
        break;
    case TPeerSync::BorderStyle:
        ApplyFrame();
        ApplySize();
        break;
    case TPeerSync::FormStyle:
        ApplyFrame();
        break;
    case TPeerSync::TabOrder:
        ApplyTabOrder();
        break;
    case TPeerSync::SizeLimits:
        ApplySize();
        break;
    case TPeerSync::ShortCuts:
        ApplyShortCuts();
        break;
    default:
        break;
    }
}

// Qt hides a window whose flags change; a visible one is shown again at once, with its
// controls (and so a list's items, current item and selection) as they were.
void QtFormPeer::ApplyFrame() {
    const Qt::WindowFlags flags = WindowFlagsFor(FForm->BorderStyle(), FForm->FormStyle(), FHosted);
    if (flags == FFlags) return;
    FFlags = flags;
    const bool visible = isVisible();
    setWindowFlags(flags);
    if (!visible) return;
    ApplyHostWindow();
    show();
}

// A dialog of a host's window is transient for that window while it is shown (a hidden or
// minimised window would take its dialog out of sight); set before each show, since the
// window system reads it when the window is mapped and a change of flags may reset it.
void QtFormPeer::ApplyHostWindow() {
    if (!FHosted) return;
    QWidget* host = ShownHostWindowOf(*FForm);
    QWindow* parent = host ? host->windowHandle() : nullptr;
    if (!windowHandle()) create();
    windowHandle()->setTransientParent(parent);
}

void QtFormPeer::ApplySize() {
    const QSize client(FForm->ClientWidth(), FForm->ClientHeight());
    if (!IsSizeable(FForm->BorderStyle())) return setFixedSize(client);
    ApplySizeLimits();
    resize(client);
}

// The form's answer to WM_GETMINMAXINFO, less the nominal frame, bounds the client size.
void QtFormPeer::ApplySizeLimits() {
    MINMAXINFO mmi{};
    bool answered = false;
    Forward([&] {
        mmi = FForm->SizeLimits();
        answered = true;
    });
    if (!answered || !FForm) return;
    const TRect f = FormFrame(FForm->BorderStyle());
    const int fw = f.Left + f.Right, fh = f.Top + f.Bottom;
    setMinimumSize(std::max(0, mmi.ptMinTrackSize.x - fw), std::max(0, mmi.ptMinTrackSize.y - fh));
    const POINT screen{Screen->Width(), Screen->Height()};
    if (mmi.ptMaxTrackSize == screen)
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    else
        setMaximumSize(std::max(0, mmi.ptMaxTrackSize.x - fw),
                       std::max(0, mmi.ptMaxTrackSize.y - fh));
}

void QtFormPeer::ApplyPosition() {
    if (!FForm->PlacedByWindowSystem()) move(FForm->Left(), FForm->Top());
}

// Tab goes through the controls with TabStop in their order; the others take the focus from a
// click only.
void QtFormPeer::ApplyTabOrder() {
    for (int i = 0; i < FForm->ControlCount(); ++i) {
        const auto* c = dynamic_cast<const TWinControl*>(FForm->Controls(i));
        if (QWidget* w = c ? PeerWidget(c) : nullptr)
            w->setFocusPolicy(c->TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    }
    QWidget* previous = nullptr;
    for (TWinControl* c : FForm->TabList()) {
        QWidget* w = PeerWidget(c);
        if (!w) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// ---- showing

void QtFormPeer::ShowWindow(bool modal) {
    if (!FForm) return;
    {
        const QSignalBlocker block(this);
        setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        FReturnTo = modal ? QApplication::activeWindow() : nullptr;
        ApplyFrame();
        ApplySize();
        ApplyPosition();
        ApplyHostWindow();
        show();
        if (QWindow* w = windowHandle())
            connect(w, &QWindow::windowStateChanged, this, &QtFormPeer::WindowStateChanged,
                    Qt::UniqueConnection);
        BringToFront();
    }

    if (FForm->PlacedByWindowSystem()) { // the form learns where the window went
        const QPoint frame = frameGeometry().topLeft();
        Forward([&] { FForm->UserMoved(frame.x(), frame.y()); });
    }
    if (!FForm) return;
    if (TWinControl* first = FForm->FirstFocusable())
        if (TControlPeer* p = first->Peer()) p->SetFocus();
}

// After a modal run the window that was active before it is active again.
void QtFormPeer::HideWindow() {
    const QSignalBlocker block(this);
    hide();
    if (FReturnTo && FReturnTo->isVisible()) FReturnTo->activateWindow();
    FReturnTo = nullptr;
}

void QtFormPeer::BringToFront() {
    // Platforms without window stacking (offscreen, minimal) only warn about raise().
    static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                 QGuiApplication::platformName() != QLatin1String("minimal");
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    if (FMinimizedUnseen) { // Wayland has no request that undoes it: it comes back as a new window
        FMinimizedUnseen = false;
        const QSignalBlocker block(this);
        hide();
        show();
    }
    if (canRaise) raise();
    activateWindow();
}

// On Wayland the compositor never reports a window minimised (Qt's own frame asks for it,
// and Qt forgets it at the next configure), nor can the program undo it; the window would stay
// away, and a modal one would leave the program's other windows blocked for good.
void QtFormPeer::WindowStateChanged(Qt::WindowState state) {
    static const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    if (wayland && state == Qt::WindowMinimized) FMinimizedUnseen = true;
}

void QtFormPeer::NativeWindowLost() {
    {
        const QSignalBlocker block(this);
        hide();
        destroy(true, true); // our record of the window; the next show creates a new one
    }
    Forward([&] {
        if (FForm) FForm->UserClose();
    });
}

TPoint QtFormPeer::ClientOrigin() const {
    const QPoint o = mapToGlobal(QPoint(0, 0));
    return {o.x(), o.y()};
}

void QtFormPeer::Invalidate(const TRect* rect) {
    rect ? update(ToQRect(*rect)) : update();
}

void QtFormPeer::SetFocus() {
    activateWindow();
    setFocus();
}

bool QtFormPeer::Focused() const {
    return hasFocus();
}

void QtFormPeer::Destroy() {
    FForm = nullptr;
    QtDispatch::DisposeWidget(this);
}

// ---- events

// WM_ERASEBKGND at the start of each paint, then WM_PAINT; the children paint over them
// afterwards.
void QtFormPeer::paintEvent(QPaintEvent*) {
    if (!FForm) return;
    QPainter painter(this);
    QtPaintContext context(painter, *this);
    TCanvas* canvas = FForm->Canvas();
    TPaintContext* outer = canvas->BeginPaint(&context);
    Forward([&] { FForm->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas->Handle()), 0); });
    if (FForm) Forward([&] { FForm->Perform(WM_PAINT, 0, 0); });
    if (FForm) canvas->EndPaint(outer);
}

void QtFormPeer::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!FForm) return;
    Forward([&] { FForm->UserResized(width(), height()); });
    if (FForm && IsSizeable(FForm->BorderStyle())) ApplySizeLimits();
}

void QtFormPeer::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (!FForm || !isVisible()) return;
    const QPoint frame = frameGeometry().topLeft();
    Forward([&] { FForm->UserMoved(frame.x(), frame.y()); });
}

// The form decides: a modal result, hiding, or the end of the program. When the program is
// ending (Qt closes every window before it quits) the window lets Qt close it, since a
// refusal would cancel the quit.
void QtFormPeer::closeEvent(QCloseEvent* e) {
    e->ignore();
    Forward([&] {
        if (FForm) FForm->UserClose();
    });
    if (Application && Application->Terminated()) e->accept();
}

bool QtFormPeer::OwnSurface(QPointF localPos) const {
    return childAt(localPos.toPoint()) == nullptr; // labels let the mouse through to the form
}

int QtFormPeer::HitTest(QPointF globalPos) {
    int hit = HTCLIENT;
    const QPoint g = globalPos.toPoint();
    Forward([&] {
        if (FForm)
            hit = static_cast<int>(FForm->Perform(WM_NCHITTEST, 0, MAKELPARAM(g.x(), g.y())));
    });
    return hit;
}

void QtFormPeer::mouseMoveEvent(QMouseEvent* e) {
    if (FDragging) {
        QPoint d = e->globalPosition().toPoint() - FDragStart;
        if (!(FDragEdges & Qt::RightEdge)) d.setX(0);
        if (!(FDragEdges & Qt::BottomEdge)) d.setY(0);
        resize(
            (FDragSize + QSize(d.x(), d.y())).expandedTo(minimumSize()).boundedTo(maximumSize()));
        return;
    }
    if (!FForm || !OwnSurface(e->position())) {
        unsetCursor();
        return QWidget::mouseMoveEvent(e);
    }
    const int hit = HitTest(e->globalPosition());
    if (EdgesOf(hit))
        setCursor(CursorOf(hit));
    else
        unsetCursor();
}

// A press where the form answers a sizing edge starts a resize: the window system's where it
// offers one, else this window follows the drag (right and bottom edges).
void QtFormPeer::mousePressEvent(QMouseEvent* e) {
    if (!FForm || e->button() != Qt::LeftButton || !OwnSurface(e->position()))
        return QWidget::mousePressEvent(e);
    const int hit = HitTest(e->globalPosition());
    if (!FForm) return;
    if (hit == HTCAPTION && windowHandle()) {
        windowHandle()->startSystemMove();
        return;
    }
    const Qt::Edges edges = EdgesOf(hit);
    if (!edges || !IsSizeable(FForm->BorderStyle())) return QWidget::mousePressEvent(e);
    if (windowHandle() && windowHandle()->startSystemResize(edges)) return;
    if (edges & (Qt::LeftEdge | Qt::TopEdge)) return;
    FDragging = true;
    FDragStart = e->globalPosition().toPoint();
    FDragSize = size();
    FDragEdges = edges;
}

void QtFormPeer::mouseReleaseEvent(QMouseEvent* e) {
    FDragging = false;
    QWidget::mouseReleaseEvent(e);
}

} // namespace chsl::qt
