#pragma once
/// @file
/// Basic types shared by every layer of the platform.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <cstdint>
#include <string>

namespace chsl::rtl {

/// Text of 8-bit characters, UTF-8 on this platform. Bytes are kept exactly (NUL bytes too).
using AnsiString = std::string;

/// The root of the platform's classes. Objects are referred to by pointer and are not copyable.
class CHSL_API TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

/// A pointer-sized value stored with a string list entry or a list item ("associated object").
using TItemData = intptr_t;

inline TObject* DataToObject(TItemData v) {
    return reinterpret_cast<TObject*>(v);
}
inline TItemData ObjectToData(const TObject* o) {
    return reinterpret_cast<TItemData>(o);
}

} // namespace chsl::rtl
