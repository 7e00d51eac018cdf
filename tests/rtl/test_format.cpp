/*
 * Checks Format against two tables: formats that must yield an exact text, and formats that must
 * raise EConvertError with an exact message. Two tests walk the tables and pass the one argument
 * of each row as a one-element list, so a new case is normally just a new row. A third test covers
 * what a single argument can't show: several arguments taken in order, surplus ones and an empty
 * list.
 */
#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct FormatCase {
    const char* what;
    // A view carries its own length, so a row can hold NUL bytes: "a\0b" given with length 3 stays
    // three bytes, where a plain char pointer would end after the a.
    std::string_view fmt;
    TVarRec arg;
    std::string_view expected; // the text, or the EConvertError message
};

constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr uint64_t kUInt64Max = std::numeric_limits<uint64_t>::max();
// Held in 64 bits so that kInt32Min - 1 in the table doesn't overflow: it is -2147483649, which %u
// shows as 2^64 - 2147483649 = 18446744071562067967.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();

const FormatCase kWritten[] = {
    {"decimal", "%d", 42, "42"},
    {"negative decimal", "%d", -42, "-42"},
    {"most negative 64-bit decimal", "%d", kInt64Min, "-9223372036854775808"},
    {"unsigned above INT64_MAX under %d stays unsigned", "%d", kUInt64Max, "18446744073709551615"},
    {"%u of -1 reads it as 32-bit", "%u", -1, "4294967295"},
    {"%u of INT32_MIN reads it as 32-bit", "%u", kInt32Min, "2147483648"},
    {"%u below INT32_MIN reads it as 64-bit", "%u", kInt32Min - 1, "18446744071562067967"},
    {"%x is lower case", "%x", 0xBEEF, "beef"},
    {"%x of -1 is eight digits", "%x", -1, "ffffffff"},
    {"%x below INT32_MIN is sixteen digits", "%x", -0x100000000LL, "ffffffff00000000"},
    {"%x of an unsigned 64-bit value", "%x", kUInt64Max, "ffffffffffffffff"},
    {"width right-justifies", "[%5d]", 42, "[   42]"},
    {"minus left-justifies", "[%-5d]", 42, "[42   ]"},
    {"zero pads after the sign", "[%06d]", -42, "[-00042]"},
    {"zero pads hexadecimal", "%08x", 255, "000000ff"},
    {"zero is ignored with minus", "[%-06d]", 42, "[42    ]"},
    {"a value wider than its field is whole", "%2d", 12345, "12345"},
    {"precision gives minimum digits", "[%6.4d]", -7, "[ -0007]"},
    {"zero is ignored with a precision", "[%06.3d]", 7, "[   007]"},
    {"precision cuts a string", "%.3s", "abcdef", "abc"},
    {"precision longer than the string", "%.10s", "abc", "abc"},
    {"string width left-justified", "[%-6s]", "ab", "[ab    ]"},
    {"zero is ignored for strings", "[%05s]", "ab", "[   ab]"},
    {"width and precision on a string", "[%6.2s]", "abcdef", "[    ab]"},
    {"NUL bytes of a string are kept", "[%s]", std::string_view("a\0b", 3),
     std::string_view("[a\0b]", 5)},
    {"null char pointer is empty", "[%s]", static_cast<const char*>(nullptr), "[]"},
    {"percent sign takes no argument", "100%% of %d", 7, "100% of 7"},
};

// The expected message quotes the whole format and not just the conversion that failed, as 'n=%x'
// shows.
const FormatCase kRefused[] = {
    {"string for %d", "%d", "x", "Format '%d' invalid or incompatible with argument"},
    {"string for %x", "n=%x", "x", "Format 'n=%x' invalid or incompatible with argument"},
    {"integer for %s", "%s", 1, "Format '%s' invalid or incompatible with argument"},
    {"unknown conversion", "%f", 1, "Format '%f' invalid or incompatible with argument"},
    {"trailing lone percent", "abc%", 1, "Format 'abc%' invalid or incompatible with argument"},
    {"format ends inside a conversion", "%-5", 1,
     "Format '%-5' invalid or incompatible with argument"},
    {"absurd width", "%99999d", 1, "Format '%99999d' invalid or incompatible with argument"},
    {"missing second argument", "%d %d", 1, "No argument for format '%d %d'"},
};

TEST(Format, WritesEachConversion) {
    for (const auto& c : kWritten) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Format(c.fmt, {c.arg}), c.expected);
    }
}

TEST(Format, RefusesBrokenFormatsWithConvertError) {
    for (const auto& c : kRefused) {
        SCOPED_TRACE(c.what);
        try {
            // Getting past this call means nothing was raised. An exception of another type passes
            // the handler below and ends the test, leaving the later rows unchecked.
            Format(c.fmt, {c.arg});
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.expected);
        }
    }
}

TEST(Format, TakesArgumentsInOrderAndIgnoresExtras) {
    const AnsiString name = "cars";
    // The four conversions use up the first four values; "unused" and 99 are left over without an
    // error.
    EXPECT_EQ(Format("%s: %d of %u (%x)", {name, -1, 17u, 255, "unused", 99}),
              "cars: -1 of 17 (ff)");
    EXPECT_THROW(Format("%d", {}), EConvertError);
    EXPECT_EQ(Format("no conversions", {}), "no conversions");
}

} // namespace
