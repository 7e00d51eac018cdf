// The matched byte ranges of an item as positions in the text its row shows (qt/ItemText.h):
// characters of several bytes, characters beyond the first plane, and the shown prefix of a
// long item.
#include "qt/FilterFeedback.h"
#include "qt/ItemText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Shown = std::vector<std::pair<qsizetype, qsizetype>>;

struct ShownCase {
    const char* name;
    std::string text;
    std::vector<TMatchRange> ranges;
    Shown want;
};
[[maybe_unused]] void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class ShownRangesTable : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownRangesTable, MapBytesToShownCharacters) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(ShownRanges({c.text, c.ranges}, ShownItemText(c.text).size()), c.want);
}

const std::string kLong = std::string(4096, 'x') + "match";

INSTANTIATE_TEST_SUITE_P(
    Table, ShownRangesTable,
    testing::Values(
        ShownCase{"Ascii", "Audi TT", {{0, 2}, {5, 2}}, {{0, 2}, {5, 7}}},
        ShownCase{"AfterTwoByteCharacters", "\xC3\xA9t\xC3\xA9 bmw", {{6, 3}}, {{4, 7}}},
        ShownCase{"ATwoByteCharacterMatched", "L'\xC3\xA9t\xC3\xA9", {{2, 5}}, {{2, 5}}},
        ShownCase{"BeyondTheFirstPlane", "\xF0\x9F\x9A\x97 car", {{5, 3}}, {{3, 6}}},
        ShownCase{"ControlCharactersStayOneEach", "a\tb", {{2, 1}}, {{2, 3}}},
        ShownCase{"BeyondTheShownPrefixDropped", kLong, {{0, 1}, {4096, 5}}, {{0, 1}}},
        ShownCase{"CutAtTheShownPrefix", kLong, {{4090, 10}}, {{4090, 4096}}},
        ShownCase{"NoRanges", "Audi", {}, {}}),
    [](const testing::TestParamInfo<ShownCase>& i) { return i.param.name; });

} // namespace
