#pragma once
// The peer of a form: a top-level window whose client area is exactly the form's client size
// (the window manager draws the frame). It sends the form WM_SIZE, WM_ERASEBKGND,
// WM_NCHITTEST and WM_GETMINMAXINFO, and turns Enter, Esc and the close button into the
// form's dialog keys and Close, and the form's own keys (TForm::ShortCuts) into ShortCutPressed.

#include "controls/Forms.h"
#include "rtl/Namespaces.h"

#include <QKeySequence>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <vector>

class QShortcut;

namespace chsl::qt {

class QtFormPeer : public QWidget, public TFormPeer {
    Q_OBJECT
public:
    explicit QtFormPeer(TForm& form);
    TForm* Form() const { return FForm; }

    void Sync(TPeerSync what) override;
    void Invalidate(const TRect* rect) override;
    void SetFocus() override;
    bool Focused() const override;
    void Destroy() override;
    void ShowWindow(bool modal) override;
    void HideWindow() override;
    void BringToFront() override;
    TPoint ClientOrigin() const override;
    // The native window was destroyed by someone else: the form hears it as a close, and a
    // later show makes a new native window.
    void NativeWindowLost();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void AddDialogKey(const QKeySequence& keys, TDialogKey meaning);
    void ApplyShortCuts();
    void ApplyFrame();
    void ApplyHostWindow();
    void ApplySize();
    void ApplySizeLimits();
    void ApplyPosition();
    void ApplyTabOrder();
    void WindowStateChanged(Qt::WindowState state);
    int HitTest(QPointF globalPos);
    bool OwnSurface(QPointF localPos) const;

    TForm* FForm;
    std::vector<QShortcut*> FShortCuts; // the form's own keys, children of this window
    Qt::WindowFlags FFlags;
    bool FDragging = false; // following a size-grip drag ourselves
    QPoint FDragStart;
    QSize FDragSize;
    Qt::Edges FDragEdges;
    bool FMinimizedUnseen = false; // minimised on Wayland, where nothing tells or undoes it
    QPointer<QWidget> FReturnTo;   // the window that was active before a modal show
    const bool FHosted;            // a dialog of a host's window (qt/QtHost.h)
};

} // namespace chsl::qt
