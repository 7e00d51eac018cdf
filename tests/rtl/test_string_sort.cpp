// The sort of a string list gives exactly the order of a stable comparison sort by CompareTextCI,
// and so does its sorted start found without the sort (AssignSortedStart): on lists built to hit
// the edges of the radix sort, and on a million random names.
#include "rtl/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The reference: positions in the order of a stable comparison sort of the texts.
std::vector<int> StableOrder(const std::vector<AnsiString>& texts) {
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return CompareTextCI(texts[size_t(a)], texts[size_t(b)]) < 0;
    });
    return order;
}

// The first entries of the reference order, for a few counts (none, one, some, more than all).
void ExpectSortedStart(const TStringList& unsorted, const std::vector<AnsiString>& texts,
                       const std::vector<int>& expected) {
    for (const int count : {0, 1, 17, 1000, int(texts.size()) + 1}) {
        TStringList start;
        start.AssignSortedStart(unsorted, count);
        EXPECT_TRUE(start.Sorted());
        const int n = std::min(count, int(texts.size()));
        ASSERT_EQ(start.Count(), n) << "count " << count;
        for (int i = 0; i < n; ++i) {
            const auto from = size_t(expected[size_t(i)]);
            ASSERT_EQ(start.Data(i), TItemData(from)) << "count " << count << " at " << i;
            ASSERT_EQ(start.StringView(i).data(), unsorted.StringView(int(from)).data())
                << "count " << count << " at " << i << ": the text in place";
        }
    }
}

// Sorts the texts, each with its position as value, and checks texts, values and the reported
// order against the reference.
void ExpectSortedLikeAStableSort(const std::vector<AnsiString>& texts) {
    TStringList list;
    for (size_t i = 0; i < texts.size(); ++i)
        list.AddData(texts[i], TItemData(i));
    TStringList unsorted;
    unsorted.Assign(list); // shares the entries before the sort
    std::vector<int> order;
    list.SetSorted(true, &order);
    const std::vector<int> expected = StableOrder(texts);
    ExpectSortedStart(unsorted, texts, expected);
    ASSERT_EQ(list.Count(), int(texts.size()));
    ASSERT_EQ(order, expected);
    for (int i = 0; i < list.Count(); ++i) {
        const auto from = size_t(expected[size_t(i)]);
        ASSERT_EQ(list.Data(i), TItemData(from)) << "at " << i;
        ASSERT_EQ(list.StringView(i), texts[from]) << "at " << i;
    }
}

AnsiString Bytes(std::initializer_list<int> bytes) {
    AnsiString s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

// The texts are made when the case runs: each test of this program runs in its own process,
// and a table of made texts would be built at every start.
using Texts = std::vector<AnsiString>;
struct SortCase {
    const char* name;
    std::function<Texts()> texts;
};
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

// count texts: prefix, then a tail drawn from alphabet of 0..maxTail bytes.
std::vector<AnsiString> WithTails(const AnsiString& prefix, int count, const AnsiString& alphabet,
                                  int maxTail, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<AnsiString> out;
    for (int i = 0; i < count; ++i) {
        AnsiString s = prefix;
        for (int k = int(rng() % unsigned(maxTail + 1)); k > 0; --k)
            s += alphabet[rng() % alphabet.size()];
        out.push_back(s);
    }
    return out;
}

std::vector<AnsiString> Concat(std::vector<std::vector<AnsiString>> parts) {
    std::vector<AnsiString> out;
    for (auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<AnsiString> EveryByte() {
    std::vector<AnsiString> out;
    for (int b = 255; b >= 0; --b) {
        out.push_back(Bytes({b}));
        out.push_back(Bytes({b, 'a'}));
        out.push_back(Bytes({'a', b}));
    }
    return out;
}

const AnsiString kNulAndCase("aA\0bB", 5);
const AnsiString kHigh = Bytes({0x7f, 0x80, 0xc3, 0xe9, 0xff, 'Z', 'z'});

const SortCase kSortCases[] = {
    {"NoItems", [] { return Texts{}; }},
    {"OneItem", [] { return Texts{"only"}; }},
    {"TwoInOrder",
     [] {
         return Texts{"a", "B"};
     }},
    {"TwoReversed",
     [] {
         return Texts{"b", "A"};
     }},
    {"TwoEqualTextsKeepTheirOrder",
     [] {
         return Texts{"same", "SAME"};
     }},
    {"EqualPrefixesLongerThanTheKey",
     [] {
         return Texts{
             AnsiString(16, 'p') + "b",  AnsiString(16, 'p'),       AnsiString(16, 'P') + "a",
             AnsiString(17, 'p'),        AnsiString(31, 'p') + "z", AnsiString(32, 'p'),
             AnsiString(33, 'p'),        AnsiString(32, 'p') + "A", AnsiString(100, 'p') + "x",
             AnsiString(100, 'P') + "X", AnsiString(15, 'p'),       ""};
     }},
    {"OneByteBeyondTheKey",
     [] {
         return Texts{AnsiString(16, 'a') + "b", AnsiString(16, 'A') + "a", AnsiString(16, 'a')};
     }},
    {"NulBytesAgainstTheEndOfAText",
     [] {
         return Texts{AnsiString("ab\0", 3),
                      "ab",
                      AnsiString("ab\0\0", 4),
                      AnsiString("ab\0c", 4),
                      AnsiString(16, '\0'),
                      AnsiString(15, '\0'),
                      AnsiString(17, '\0'),
                      "",
                      AnsiString(15, 'x') + AnsiString(1, '\0'),
                      AnsiString(15, 'x'),
                      AnsiString(16, 'x') + AnsiString(2, '\0'),
                      AnsiString(16, 'x')};
     }},
    {"BytesAbove127AfterEveryLetter",
     [] { return Texts{"\xc3\xa9t\xc3\xa9", "zebra", "\xff", "Zebra", "\x80", "\x7f"}; }},
    {"EveryByteValue", [] { return EveryByte(); }},
    {"EqualTextsWithDifferentValues", [] { return WithTails("", 3000, "aA", 2, 1); }},
    {"ManyEqualTextsInOneLargeRun", [] { return WithTails("Same-Text", 5000, "", 0, 2); }},
    {"LargeRunsThatShareLongPrefixes",
     [] {
         return Concat({WithTails(AnsiString(40, 'k'), 4000, AnsiString("kK\0", 3), 40, 3),
                        WithTails("lib", 3000, kHigh, 20, 4),
                        WithTails("LIB", 3000, kNulAndCase, 20, 5)});
     }},
    {"TailsOverEveryKindOfByte",
     [] { return WithTails("", 20000, kHigh + kNulAndCase + "/.-0", 24, 6); }},
    {"AllTextsBeginAlike",
     [] {
         return Concat({WithTails("/usr/", 3000, AnsiString("aB/\0", 4), 30, 7),
                        WithTails("/USR/", 1000, "bA", 20, 8),
                        {"/usr", "/US", "/", "/usr/"}});
     }},
    {"AllTextsShareMoreThanTheKey",
     [] { return WithTails(AnsiString(20, 'q'), 3000, "qQr", 8, 9); }},
};

class StringSortMatchesAStableSort : public testing::TestWithParam<SortCase> {};

TEST_P(StringSortMatchesAStableSort, OnTheTable) {
    ExpectSortedLikeAStableSort(GetParam().texts());
}

INSTANTIATE_TEST_SUITE_P(HardCases, StringSortMatchesAStableSort, testing::ValuesIn(kSortCases),
                         [](const testing::TestParamInfo<SortCase>& row) {
                             return std::string(row.param.name);
                         });

// Names of 1 to 40 bytes like file names, some with shared prefixes and some equal but for case;
// enough of them that the sort runs on helper threads where the machine has more than one core.
TEST(StringSort, AMillionRandomNamesSortAsAStableComparisonSortDoes) {
    const char* const prefixes[] = {"", "lib", "org.example.", "Python3-", "x"};
    const AnsiString letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._";
    std::mt19937 rng(11);
    std::vector<AnsiString> names;
    names.reserve(1'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        AnsiString s = prefixes[rng() % 5];
        for (int k = 1 + int(rng() % 20); k > 0; --k)
            s += letters[rng() % letters.size()];
        if (rng() % 1000 == 0) s += Bytes({int(rng() % 256)});
        names.push_back(s.substr(0, 40));
    }
    ExpectSortedLikeAStableSort(names);
}

// Paths that all begin with "/" and share long beginnings, in the order a generator lists
// them: the first byte does not split them, and ties reach past the key many times over.
TEST(StringSort, PathsThatAllBeginAlikeSortAsAStableComparisonSortDoes) {
    const char* const words[] = {"alpha", "Share", "doc", "lib", "usr", "LOCAL", "cache"};
    std::vector<AnsiString> paths;
    for (int i = 0; i < 300'000; ++i)
        paths.push_back("/" + AnsiString(words[i % 7]) + "/" + words[(i / 7) % 7] + "/pkg-" +
                        std::to_string(i % 977) + "/file-" + std::to_string(i % 50'000) +
                        (i % 3 == 0 ? ".TXT" : ".txt"));
    ExpectSortedLikeAStableSort(paths);
}

} // namespace
