#pragma once
/// @file
/// The range of positions and sizes in the controls layer. Every Left and Top (and every font
/// height) lies within -MaxCoord..MaxCoord, every Width and Height within 0..MaxCoord: other
/// values are clamped when they are set (a negative size is none, as the window system makes
/// it), so sums and differences of a few of them, and the products of text metrics
/// taken in 64 bits, never leave an int. The limit is the X Window System's: window positions
/// are 16-bit signed there and sizes 16-bit, so no window on our display can be larger, and a
/// larger value would be cut short by the server rather than shown.

#include "rtl/Namespaces.h"
#include <algorithm>
#include <cstdint>

namespace chsl::controls {

inline constexpr int MaxCoord = 32767;

constexpr int ClampCoord(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, -MaxCoord, MaxCoord));
}

constexpr int ClampSize(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, 0, MaxCoord));
}

} // namespace chsl::controls
