// TSelectForm: the window messages it handles — for resizing the least size, the size grip
// and the re-placement of the controls after a size change; and the dialog keys, for Enter
// as a double-click (ActivateOnEnter, SelectForm.cpp).
#include "Chslet/Chslet.h"

#include "controls/WinApi.h"

namespace chsl {

// Each handler decides for itself whether the message also reaches TForm::WndProc; LimitTrackSize,
// for one, answers without passing it on.
void TSelectForm::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_ERASEBKGND:
        return PaintSizeGrip(message);
    case WM_SIZE:
        return RelayoutOnSize(message);
    case WM_NCHITTEST:
        return HitTestSizeGrip(message);
    case WM_GETMINMAXINFO:
        return LimitTrackSize(message);
    case CM_DIALOGKEY:
        return ActivateOnEnter(message);
    default:
        TForm::WndProc(message);
    }
}

// In client coordinates, and used for both drawing and hit testing, so the visible grip and the
// draggable area coincide. With a 400 by 300 client area and 17-pixel metrics it is {383, 283,
// 400, 300}.
TRect TSelectForm::GripRect() {
    const TRect client = ClientRect();
    return {client.Right - GetSystemMetrics(SM_CXVSCROLL),
            client.Bottom - GetSystemMetrics(SM_CXHSCROLL), client.Right, client.Bottom};
}

bool TSelectForm::Sizeable() const {
    return BorderStyle() == bsSizeable || BorderStyle() == bsSizeToolWin;
}

void TSelectForm::LimitTrackSize(TMessage& message) {
    auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
    // Only the minimum is overwritten; the other limits stay as the message brought them.
    info->ptMinTrackSize.x = MinTrackWidth;
    info->ptMinTrackSize.y = MinTrackHeight;
}

void TSelectForm::PaintSizeGrip(TMessage& message) {
    // The background is erased first, or it would cover the grip.
    TForm::WndProc(message);
    if (BorderStyle() == bsSingle) return;
    TRect grip = GripRect();
    DrawFrameControl(Canvas()->Handle(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

void TSelectForm::HitTestSizeGrip(TMessage& message) {
    if (BorderStyle() == bsSingle) return TForm::WndProc(message);
    const TRect grip = GripRect();
    const TPoint origin = ClientOrigin();
    // The message carries screen coordinates, signed because a monitor left of or above the
    // primary one gives negative values. With the client origin at (100, 50), a mouse at (490,
    // 340) becomes (390, 290).
    const TPoint at{GET_X_LPARAM(message.LParam) - origin.x,
                    GET_Y_LPARAM(message.LParam) - origin.y};
    if (PtInRect(grip, at)) {
        // Reported as the frame's corner, the grip lets the system do the resizing.
        message.Result = HTBOTTOMRIGHT;
        return;
    }
    TForm::WndProc(message);
}

void TSelectForm::RelayoutOnSize(TMessage& message) {
    // The grip moves with the corner, so the whole client area is erased and redrawn; otherwise
    // the old grip could remain.
    if (Sizeable() && HandleAllocated()) InvalidateRect(Handle(), nullptr, true);
    TForm::WndProc(message);
    if (Sizeable()) ApplyButtonLayout();
}

} // namespace chsl
