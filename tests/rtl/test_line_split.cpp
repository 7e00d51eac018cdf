// Splitting a text into entries at a separator: the separators are counted eight bytes at a
// time, so every case here puts separators and their look-alikes at the edges of those words.
#include "rtl/Strings.h"

#include "support/PlainSplit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* name;
    AnsiString text;
    char separator;
};
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

// A text of `length` filler bytes with the separator at the given places.
AnsiString With(size_t length, char filler, std::initializer_list<size_t> places, char separator) {
    AnsiString s(length, filler);
    for (size_t p : places)
        s[p] = separator;
    return s;
}

const SplitCase kSplitCases[] = {
    {"FirstByteOfEachWord", With(24, 'a', {0, 8, 16}, '\n'), '\n'},
    {"LastByteOfEachWord", With(24, 'a', {7, 15, 23}, '\n'), '\n'},
    {"EitherSideOfAWordEdge", With(24, 'a', {7, 8, 15, 16}, '\n'), '\n'},
    {"EightInOneWord", AnsiString(8, '\n') + "x", '\n'},
    {"OnlySeparators", AnsiString(24, '\n'), '\n'},
    {"NoSeparatorInWholeWords", AnsiString(24, 'a'), '\n'},
    {"OneWordAndOneByte", With(9, 'a', {8}, '\n'), '\n'},
    {"ShorterThanAWord", With(7, 'a', {3}, '\n'), '\n'},
    // bytes one bit away from the separator, or with the top bit added, are not separators
    {"LookAlikesOfNewline", AnsiString("\x0b\x8a\x0a\x08\xff\x00\x0a\x8a\x0b\x0a\x09", 11), '\n'},
    {"NulSeparatedNextToHighBytes", AnsiString("\x80\0\x01\xff\0\0\x80\x01\0\x7f", 10), '\0'},
    {"SeparatorWithTheTopBitSet", AnsiString("a\x80\x00\x81\x80\xff\x7f\x80\x80", 9), '\x80'},
    {"SeparatorIs0xFF", AnsiString("\xfe\xff\x7f\xff\xff\x00\xff\xfe\xff\x01", 10), '\xff'},
};

class LineSplit : public testing::TestWithParam<SplitCase> {};

// Each case is split from every start within a word, so each separator meets each word edge.
TEST_P(LineSplit, CountsAndSplitsLikeASimpleSearch) {
    const SplitCase& c = GetParam();
    for (size_t shift = 0; shift < 8; ++shift) {
        SCOPED_TRACE(shift);
        const AnsiString text = AnsiString(shift, 'y') + c.text;
        TStringList list;
        const auto expected = PlainSplit(text, c.separator);
        EXPECT_EQ(list.AddSeparated(text, c.separator, 0), int(expected.size()));
        EXPECT_EQ(list.Texts(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(WordEdges, LineSplit, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& row) {
                             return std::string(row.param.name);
                         });

// Enough pieces that helper threads split the text in parts: lines of 0 to 40 bytes, runs of
// empty ones, a last piece without a separator; each entry's value counts on from the first.
TEST(LineSplit, ALargeTextSplitsInPartsLikeASimpleSearch) {
    for (const char separator : {'\n', '\0'}) {
        AnsiString text;
        for (int i = 0; i < 400'000; ++i) {
            text.append(size_t(i * 7 % 41), char('a' + i % 26));
            text += separator;
            if (i % 1000 == 0) text.append(5, separator);
        }
        text += "last";
        const auto expected = PlainSplit(text, separator);
        TStringList list;
        list.Add("before");
        ASSERT_EQ(list.AddSeparated(text, separator, 1000), int(expected.size()));
        ASSERT_EQ(list.Count(), int(expected.size()) + 1);
        for (int i = 1; i < list.Count(); ++i) {
            ASSERT_EQ(list.StringView(i), expected[size_t(i - 1)]) << i;
            ASSERT_EQ(list.Data(i), TItemData(999 + i)) << i;
        }
    }
}

} // namespace
