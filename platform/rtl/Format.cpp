#include "rtl/Format.h"

#include "rtl/Exceptions.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace chsl::rtl {

// A conversion is  % [flags] [width] [.precision] type  with
//   flags      '-' left-justifies in the field, '0' pads integers with zeros after the sign
//              (ignored with '-' or a precision, and for strings, as printf does);
//   width      the minimum field width, padded with spaces;
//   precision  for %s the maximum number of bytes taken from the string; for integers the
//              minimum number of digits (at least one digit is always written).
// Integers are read as the platform's 32-bit integers where they fit: %u and %x of a negative
// value from -2^31 to -1 write its 32-bit two's complement (-1 gives 4294967295 and ffffffff);
// a more negative value is written as its 64-bit two's complement. %d of an unsigned value
// above INT64_MAX writes it unsigned. Arguments beyond those the format uses are ignored.

namespace {

// A width or precision above this is taken as a broken format, not as a request for
// megabytes of padding.
constexpr int kMaxWidth = 4096;

[[noreturn]] void InvalidFormat(std::string_view fmt) {
    throw EConvertError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
}

[[noreturn]] void ArgumentMissing(std::string_view fmt) {
    throw EConvertError("No argument for format '" + std::string(fmt) + "'");
}

struct Conversion {
    bool left = false;
    bool zero = false;
    int width = 0;
    int precision = -1; // none given
    char type = 0;
};

// Reads the decimal number at fmt[pos], advancing pos; too large a number is a broken format.
int ReadNumber(std::string_view fmt, size_t& pos) {
    int n = 0;
    while (pos < fmt.size() && fmt[pos] >= '0' && fmt[pos] <= '9') {
        n = n * 10 + (fmt[pos++] - '0');
        if (n > kMaxWidth) InvalidFormat(fmt);
    }
    return n;
}

// Appends sign, zeros and body justified in the field of the conversion.
void AppendField(AnsiString& out, const Conversion& c, std::string_view sign,
                 std::string_view zeros, std::string_view body) {
    const size_t len = sign.size() + zeros.size() + body.size();
    const size_t width = static_cast<size_t>(c.width);
    const size_t fill = width > len ? width - len : 0;
    const bool zeroFill = c.zero && !c.left && c.precision < 0 && c.type != 's';
    if (!c.left && !zeroFill) out.append(fill, ' ');
    out += sign;
    if (zeroFill) out.append(fill, '0');
    out += zeros;
    out += body;
    if (c.left) out.append(fill, ' ');
}

void AppendInteger(AnsiString& out, const Conversion& c, const TVarRec& arg, std::string_view fmt) {
    const auto& v = arg.Value();
    uint64_t magnitude = 0;
    bool negative = false;
    if (const auto* u = std::get_if<uint64_t>(&v)) {
        magnitude = *u;
    } else if (const auto* s = std::get_if<int64_t>(&v)) {
        if (*s >= 0) {
            magnitude = static_cast<uint64_t>(*s);
        } else if (c.type == 'd') {
            negative = true;
            magnitude = 0 - static_cast<uint64_t>(*s);
        } else if (*s >= std::numeric_limits<int32_t>::min()) {
            magnitude = static_cast<uint32_t>(*s);
        } else {
            magnitude = static_cast<uint64_t>(*s);
        }
    } else {
        InvalidFormat(fmt);
    }
    char digits[24];
    const auto r =
        std::to_chars(digits, digits + sizeof digits, magnitude, c.type == 'x' ? 16 : 10);
    const std::string_view body(digits, static_cast<size_t>(r.ptr - digits));
    const size_t precision = c.precision > 0 ? static_cast<size_t>(c.precision) : 0;
    const AnsiString zeros(precision > body.size() ? precision - body.size() : 0, '0');
    AppendField(out, c, negative ? "-" : "", zeros, body);
}

void AppendString(AnsiString& out, const Conversion& c, const TVarRec& arg, std::string_view fmt) {
    const auto* s = std::get_if<std::string_view>(&arg.Value());
    if (!s) InvalidFormat(fmt);
    std::string_view body = *s;
    if (c.precision >= 0 && body.size() > static_cast<size_t>(c.precision))
        body = body.substr(0, static_cast<size_t>(c.precision));
    AppendField(out, c, "", "", body);
}

} // namespace

AnsiString Format(std::string_view fmt, std::initializer_list<TVarRec> args) {
    AnsiString out;
    out.reserve(fmt.size() + 16);
    auto next = args.begin();
    size_t pos = 0;
    while (pos < fmt.size()) {
        const size_t percent = fmt.find('%', pos);
        if (percent == std::string_view::npos) {
            out += fmt.substr(pos);
            break;
        }
        out += fmt.substr(pos, percent - pos);
        pos = percent + 1;
        if (pos < fmt.size() && fmt[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        Conversion c;
        for (; pos < fmt.size() && (fmt[pos] == '-' || fmt[pos] == '0'); ++pos)
            (fmt[pos] == '-' ? c.left : c.zero) = true;
        c.width = ReadNumber(fmt, pos);
        if (pos < fmt.size() && fmt[pos] == '.') c.precision = ReadNumber(fmt, ++pos);
        if (pos == fmt.size()) InvalidFormat(fmt);
        c.type = fmt[pos++];
        if (c.type != 'd' && c.type != 'u' && c.type != 'x' && c.type != 's') InvalidFormat(fmt);
        if (next == args.end()) ArgumentMissing(fmt);
        const TVarRec& arg = *next++;
        if (c.type == 's')
            AppendString(out, c, arg, fmt);
        else
            AppendInteger(out, c, arg, fmt);
    }
    return out;
}

} // namespace chsl::rtl
