#pragma once
// ASCII letters without case, as the platform compares texts. The table is built at compile
// time: comparisons run during other units' static initialisation (the class registry).

#include "rtl/Namespaces.h"
#include <cstdint>

namespace chsl::rtl {

struct TFoldTable {
    unsigned char t[256];
    constexpr TFoldTable() : t() {
        for (int c = 0; c < 256; ++c)
            t[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    constexpr unsigned char operator[](char c) const { return t[static_cast<unsigned char>(c)]; }
};
inline constexpr TFoldTable kFoldCase;

} // namespace chsl::rtl
