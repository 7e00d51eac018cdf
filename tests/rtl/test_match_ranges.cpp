// Where a filter's words lie in a text: the byte ranges a list shows as matched, checked as a
// table of named cases and against a reference that marks each byte a word covers.

#include "rtl/MatchRanges.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace {

using Ranges = std::vector<TMatchRange>;

// One row of the table. The ranges in want are a start and a length in bytes, so {5, 2} means
// bytes 5 and 6.
struct RangeCase {
    const char* name;
    const char* query;
    const char* text;
    Ranges want;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
[[maybe_unused]] void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class WordRangesTable : public testing::TestWithParam<RangeCase> {};

TEST_P(WordRangesTable, MarksWhereTheWordsLie) {
    const RangeCase& c = GetParam();
    const Ranges got = WordRanges(TFilterWords(c.query), c.text);
    // Has to be fatal: the loop below reads want at the same index and would run past its end if
    // more ranges came back.
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Start, c.want[i].Start) << i;
        EXPECT_EQ(got[i].Length, c.want[i].Length) << i;
    }
}

// With "aa" in "aaaab" the places 0, 1 and 2 cover bytes 0 to 3, which must come back as the one
// range {0, 4}.
INSTANTIATE_TEST_SUITE_P(
    Table, WordRangesTable,
    testing::Values(
        RangeCase{"NoWordsNoRanges", "  ", "Audi", {}},
        RangeCase{"CaseFolded", "AU", "audi Audi", {{0, 2}, {5, 2}}},
        RangeCase{"InTextOrderWhateverTheQueryOrder", "tt audi", "Audi TT", {{0, 4}, {5, 2}}},
        RangeCase{"OverlappingWordsJoin", "aud udi", "Audi", {{0, 4}}},
        RangeCase{"TouchingWordsJoin", "au di", "Audi", {{0, 4}}},
        RangeCase{"OverlappingRepeatsJoin", "aa", "aaaab", {{0, 4}}},
        RangeCase{"AWordNotFoundMarksNothingButTheOthersShow", "bm zz", "BMW", {{0, 2}}},
        RangeCase{"WordLongerThanTheText", "audiaudi", "Audi", {}},
        RangeCase{
            "BytesBeyondAsciiAsTheyAre", "\xC3\xA9t\xC3\xA9", "L'\xC3\xA9t\xC3\xA9", {{2, 5}}},
        RangeCase{"NonAsciiNotFoldedAsFilterWordsDoNot", "\xC3\xA9", "\xC3\x89", {}}),
    [](const testing::TestParamInfo<RangeCase>& i) { return i.param.name; });

// The reference: every byte that some place of a word covers, gathered into runs.
Ranges Reference(const TFilterWords& words, std::string_view text) {
    // One flag per byte, so places that overlap or touch join without further work.
    std::vector<bool> covered(text.size());
    // Folds A to Z alone and only on the text's side, so the words must already be in lower case.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (int w = 0; w < words.Count(); ++w) {
        const std::string& word = words.Word(w).Text();
        // The sum on the left keeps out a word longer than the text; the unsigned text.size() -
        // word.size() would wrap around.
        for (size_t at = 0; at + word.size() <= text.size(); ++at) {
            bool here = true;
            for (size_t k = 0; k < word.size() && here; ++k)
                here = lower(text[at + k]) == word[k];
            for (size_t k = 0; here && k < word.size(); ++k)
                covered[at + k] = true;
        }
    }
    Ranges out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!covered[i]) continue;
        // A byte right after the last run lengthens it, else a new run starts: flags 1 1 0 1 give
        // {0, 2} and {3, 1}.
        if (!out.empty() && out.back().Start + out.back().Length == i)
            ++out.back().Length;
        else
            out.push_back({i, 1});
    }
    return out;
}

TEST(WordRanges, AgreesWithMarkingEachCoveredByte) {
    std::mt19937 random(20261219);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Few letters make repeats and overlaps frequent, and spaces split the query into words.
    // pick(5) leaves out the closing null.
    const char letters[] = "abAB ";
    for (int round = 0; round < 2000; ++round) {
        std::string text, query;
        for (int i = pick(16); i > 0; --i)
            text += letters[pick(5)];
        for (int i = pick(6); i > 0; --i)
            query += letters[pick(5)];
        const TFilterWords words(query);
        EXPECT_EQ(WordRanges(words, text), Reference(words, text))
            << "query '" << query << "' text '" << text << "'";
    }
}

} // namespace
