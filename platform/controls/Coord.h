#pragma once
/// @file
/// The range of positions and sizes in the controls layer. Every Left, Top, Width and Height
/// (and every font height) lies within -MaxCoord..MaxCoord: larger values are clamped when
/// they are set, so sums and differences of a few of them, and the products of text metrics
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

} // namespace chsl::controls
