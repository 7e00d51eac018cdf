#pragma once
// The selection window's spacing, in logical pixels.
#include "rtl/Namespaces.h"

namespace chsl {

// Between a control and the edge of the client area.
inline constexpr int kEdgeMargin = 8;
// Between the list and the buttons, and between the two buttons.
inline constexpr int kControlGap = 8;
// A hidden title gives the list its line and this much more above it.
inline constexpr int kTitleGap = 4;

} // namespace chsl
