/*
 * Translates a form's border style, form style and hit-test answers into Qt window flags, resize
 * edges and cursor shapes, keeping no state. The form's window compares the flags with those it
 * last set and changes its window only when they differ. On a mouse move it asks EdgesOf first,
 * and CursorOf only when that names an edge.
 */
#include "qt/FormWindow.h"

namespace chsl::qt {

Qt::WindowFlags WindowFlagsFor(TFormBorderStyle border, TFormStyle style, bool dialog) {
    // CustomizeWindowHint turns off Qt's default title bar hints, so a caption gets just the
    // buttons named here and in its case: bsSingle can be minimised but not maximised.
    constexpr Qt::WindowFlags kTitled = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const Qt::WindowType window = dialog ? Qt::Dialog : Qt::Window;
    Qt::WindowFlags f;
    switch (border) {
    case bsNone:
        f = window | Qt::FramelessWindowHint;
        break;
    case bsSingle:
        f = window | kTitled | Qt::WindowMinimizeButtonHint;
        break;
    case bsSizeable:
        f = window | kTitled | Qt::WindowMinMaxButtonsHint;
        break;
    case bsDialog:
        f = Qt::Dialog | kTitled;
        break;
    // The narrow caption of a tool window.
    case bsToolWindow:
    case bsSizeToolWin:
        f = Qt::Tool | kTitled;
        break;
    }
    if (style == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
    return f;
}

bool IsSizeable(TFormBorderStyle border) {
    return border == bsSizeable || border == bsSizeToolWin;
}

Qt::Edges EdgesOf(int hit) {
    switch (hit) {
    case HTLEFT:
        return Qt::LeftEdge;
    case HTRIGHT:
        return Qt::RightEdge;
    case HTTOP:
        return Qt::TopEdge;
    case HTBOTTOM:
        return Qt::BottomEdge;
    case HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    // Empty edges test as false, which callers take as no resize, as for HTCLIENT.
    default:
        return {};
    }
}

Qt::CursorShape CursorOf(int hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM:
        return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace chsl::qt
