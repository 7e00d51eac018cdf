/*
 * Answers desktop API calls from the controls and the current widgetset. A handle is first turned
 * back into its control or canvas, and one that resolves to nothing gives 0 or false; MessageBox
 * instead passes the lookup's result on as the owner. Without a widgetset the calls still return:
 * a fixed screen size, nothing drawn, or text on stderr.
 */
#include "controls/WinApi.h"

#include "controls/Controls.h"
#include "controls/Widgetset.h"

#include <cstdio>

namespace chsl::controls {

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* c = TWinControl::FromHandle(wnd);
    return c ? c->Perform(msg, wParam, lParam) : 0;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        // Without a window system, the classic 1024 x 768.
        const TSize s = Widgetset() ? Widgetset()->ScreenSize() : TSize{1024, 768};
        return index == SM_CXSCREEN ? s.cx : s.cy;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVSCROLL:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CYSMCAPTION:
        return 16;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMINTRACK:
        return 27;
    default:
        return 0;
    }
}

bool DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
    TCanvas* canvas = TCanvas::FromHandle(dc);
    TWidgetset* ws = Widgetset();
    if (!canvas || !rect || !ws || !canvas->PaintContext()) return false;
    return ws->DrawFrameControl(*canvas->PaintContext(), *rect, type, state);
}

bool PtInRect(const RECT& rect, POINT p) {
    // Half-open on both axes: with Left 0 and Right 10, x from 0 to 9 is inside, so adjoining
    // rectangles share no point and an empty one holds none.
    return p.x >= rect.Left && p.x < rect.Right && p.y >= rect.Top && p.y < rect.Bottom;
}

bool InvalidateRect(HWND wnd, const RECT* rect, bool) {
    TWinControl* c = TWinControl::FromHandle(wnd);
    if (!c) return false;
    // A control without a peer has nothing to mark, yet the call still succeeds.
    if (TControlPeer* p = c->Peer()) p->Invalidate(rect);
    return true;
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    text = text ? text : "";
    caption = caption ? caption : "";
    if (TWidgetset* ws = Widgetset())
        return ws->MessageBox(TWinControl::FromHandle(owner), text, caption, type);
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return IDOK;
}

} // namespace chsl::controls
