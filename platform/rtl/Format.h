#pragma once
/// @file
/// Format: printf-like formatting, checked at run time. A conversion whose argument is missing
/// or of the wrong kind raises EConvertError; it never reads memory it was not given.
///   %d  signed integer      %u  unsigned integer    %x  hexadecimal (lower case)
///   %s  string              %%  a percent sign
/// Flags and widths: "%5d", "%-8s", "%08x", "%.3s" (precision cuts a string).

#include "rtl/Export.h"
#include "rtl/Namespaces.h"
#include "rtl/Types.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <variant>

namespace chsl::rtl {

class CHSL_API TVarRec {
public:
    TVarRec(int v) : FValue(static_cast<int64_t>(v)) {}
    TVarRec(long v) : FValue(static_cast<int64_t>(v)) {}
    TVarRec(long long v) : FValue(static_cast<int64_t>(v)) {}
    TVarRec(unsigned v) : FValue(static_cast<uint64_t>(v)) {}
    TVarRec(unsigned long v) : FValue(static_cast<uint64_t>(v)) {}
    TVarRec(unsigned long long v) : FValue(static_cast<uint64_t>(v)) {}
    TVarRec(const char* v) : FValue(std::string_view(v ? v : "")) {}
    TVarRec(std::string_view v) : FValue(v) {}
    TVarRec(const AnsiString& v) : FValue(std::string_view(v)) {}

    const std::variant<int64_t, uint64_t, std::string_view>& Value() const { return FValue; }

private:
    std::variant<int64_t, uint64_t, std::string_view> FValue;
};

CHSL_API AnsiString Format(std::string_view fmt, std::initializer_list<TVarRec> args);

} // namespace chsl::rtl
