#pragma once
/// @file
/// The window functions of the desktop API, over the controls and the widgetset.

#include "controls/Messages.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"

namespace chsl::controls {

/// Reaches the WndProc of the control whose handle it is; 0 for a value that is no handle.
CHSL_API LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
/// The platform's nominal metrics: SM_CXVSCROLL, SM_CYHSCROLL, SM_CXHSCROLL 16, frames 4,
/// caption 19 (small caption 16); the screen from the primary screen. 0 for other indexes.
CHSL_API int GetSystemMetrics(int index);
/// DFC_SCROLL with DFCS_SCROLLSIZEGRIP draws the desktop style's size grip filling the
/// rectangle, on a canvas that is painting. False when nothing was drawn.
CHSL_API bool DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);
/// Left and top edges inside, right and bottom outside.
CHSL_API bool PtInRect(const RECT& rect, POINT p);
/// Marks the rectangle (client coordinates; null: the whole client area) of the control for
/// repainting; a form erases its background at the start of each paint.
CHSL_API bool InvalidateRect(HWND wnd, const RECT* rect, bool erase);
/// A modal message box; returns IDOK, IDCANCEL, IDYES or IDNO. Without a window system the
/// text goes to the standard error stream and the answer is IDOK.
CHSL_API int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

} // namespace chsl::controls
