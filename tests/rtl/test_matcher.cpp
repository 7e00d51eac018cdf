// The filter's matchers of words and exact text (rtl/Matcher.h): Unicode case folding,
// accents ignored, smart case, bytes that are not UTF-8, narrowing, the matched spans, and
// TMatchFilter's rows through typed queries, checked against a plain reference.

#include "rtl/MatchFilter.h"
#include "rtl/TextFold.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <sstream>

namespace {

// The values stand in the order mode, smart case, accents ignored. The defaults used here must
// mean words, case folded and accents kept, as the table below expects of kWords.
const TMatchOptions kWords{};
const TMatchOptions kAccents{mmWords, false, true};
const TMatchOptions kSmart{mmWords, true, false};
const TMatchOptions kSmartAccents{mmWords, true, true};
const TMatchOptions kExact{mmExact, false, false};

// Builds a fresh matcher for one question, so no case depends on an earlier one. The temporary
// lives until the end of the return expression, after Matches has answered.
bool Matches(std::string_view query, std::string_view text, const TMatchOptions& o) {
    return MakeMatcher(query, o)->Matches(text);
}

// One text against one query. The literals in the table are split after a hex escape wherever a
// letter from a to f follows, because the escape would swallow it: "\xa9" followed directly by
// "cole" would take the c as a further hex digit.
struct FoldCase {
    const char* name;
    const char* query;
    const char* text;
    TMatchOptions options;
    bool matches;
};
[[maybe_unused]] void PrintTo(const FoldCase& c, std::ostream* os) {
    *os << c.name;
}

class Folding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Folding, MatchesAsPeopleExpect) {
    const FoldCase& c = GetParam();
    EXPECT_EQ(Matches(c.query, c.text, c.options), c.matches);
}

// U+00C9 É, U+00E9 é, U+1E9E ẞ, U+00DF ß, Σ σ ς, U+0130 İ, U+0131 ı, U+212A Kelvin sign.
INSTANTIATE_TEST_SUITE_P(
    Table, Folding,
    ::testing::Values(
        FoldCase{"AsciiCaseIgnored", "README", "readme.txt", kWords, true},
        FoldCase{"AccentedCapitalFolds",
                 "\xc3\xa9"
                 "cole",
                 "\xc3\x89"
                 "cole",
                 kWords, true},
        FoldCase{"AccentedQueryCapitalFolds",
                 "\xc3\x89"
                 "COLE",
                 "\xc3\xa9"
                 "cole",
                 kWords, true},
        FoldCase{"AccentKeptWithoutTheOption", "ecole",
                 "\xc3\x89"
                 "cole",
                 kWords, false},
        FoldCase{"AccentIgnored", "ecole",
                 "\xc3\x89"
                 "cole",
                 kAccents, true},
        FoldCase{"AccentedQueryIgnored",
                 "\xc3\xa9"
                 "cole",
                 "ECOLE", kAccents, true},
        FoldCase{"DecomposedTextIgnored", "ecole",
                 "E\xcc\x81"
                 "cole",
                 kAccents, true},
        FoldCase{"AccentBetweenWordLetters", "cafe",
                 "CA\xcc\x81"
                 "FE",
                 kAccents, true},
        FoldCase{"CyrillicFolds", "\xd0\xbf\xd1\x80\xd0\xb8", "\xd0\x9f\xd0\xa0\xd0\x98", kWords,
                 true},
        FoldCase{"CapitalSharpSFoldsToSharpS",
                 "stra\xc3\x9f"
                 "e",
                 "STRA\xe1\xba\x9e"
                 "E",
                 kWords, true},
        FoldCase{"SharpSIsNotSs", "strasse",
                 "Stra\xc3\x9f"
                 "e",
                 kWords, false},
        FoldCase{"SsIsNotSharpS",
                 "stra\xc3\x9f"
                 "e",
                 "STRASSE", kWords, false},
        FoldCase{"CapitalSigmaFindsFinalSigma", "\xce\x9f\xce\xa3", "\xce\xbf\xcf\x82", kWords,
                 true},
        FoldCase{"FinalSigmaFindsSigma", "\xcf\x82", "\xce\xa3\xce\x91", kWords, true},
        FoldCase{"DotlessIIsNotI", "i", "\xc4\xb1", kWords, false},
        FoldCase{"DottedCapitalIIsNotI", "istanbul", "\xc4\xb0stanbul", kWords, false},
        FoldCase{"DottedCapitalIWithoutItsDot", "istanbul", "\xc4\xb0stanbul", kAccents, true},
        FoldCase{"CapitalIIsI", "I", "ix", kWords, true},
        FoldCase{"KelvinSignIsK", "k", "5\xe2\x84\xaa", kWords, true},
        FoldCase{"InvalidByteMatchesItself", "\xff",
                 "a\xff"
                 "b",
                 kWords, true},
        FoldCase{"InvalidBytesDoNotFold", "\xe9", "\xc9", kWords, false},
        FoldCase{"InvalidBytesBesideFoldedText",
                 "\xc3\xa9"
                 "t\xc3\xa9",
                 "\xff\xc3\x89T\xc3\x89", kWords, true},
        FoldCase{"TruncatedSequenceMatchesItself", "x\xc3", "ax\xc3", kWords, true},
        FoldCase{"TruncatedSequenceIsNotTheLetter", "\xc3\xa9", "\xc3", kWords, false},
        FoldCase{"SmartLowerQueryFolds", "readme", "README", kSmart, true},
        FoldCase{"SmartUpperQueryKeepsCase", "README", "readme", kSmart, false},
        FoldCase{"SmartUpperQueryFindsItsCase", "Read", "ReadMe", kSmart, true},
        FoldCase{"SmartNonAsciiCapital",
                 "\xc3\x89"
                 "c",
                 "\xc3\xa9"
                 "cole",
                 kSmart, false},
        FoldCase{"SmartNonAsciiCapitalFound",
                 "\xc3\x89"
                 "c",
                 "L'\xc3\x89"
                 "cole",
                 kSmart, true},
        FoldCase{"SmartCaseKeptAccentsIgnored", "Ecole",
                 "\xc3\x89"
                 "cole",
                 kSmartAccents, true},
        FoldCase{"SmartCaseKeptAccentsIgnoredLower", "Ecole",
                 "\xc3\xa9"
                 "cole",
                 kSmartAccents, false},
        FoldCase{"SmartOneCapitalWordMakesAllSensitive", "lib Qt", "LIB Qt", kSmart, false},
        FoldCase{"ExactIsCaseSensitive", "Lib", "lib", kExact, false},
        FoldCase{"ExactKeepsSpaces", "a b", "xa by", kExact, true},
        FoldCase{"ExactWordsInOrderOnly", "a b", "b a", kExact, false},
        FoldCase{"ExactIgnoresSmartCase", "lib", "LIB", {mmExact, true, false}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The reference: both folded whole (FoldText), split at spaces, std::string::find. The
// matcher looks at ASCII texts without folding them and folds only beyond: random texts of
// ASCII, accented, invalid and look-alike bytes check that both ways agree.
bool ReferenceMatch(std::string_view text, std::string_view query, TFoldHow how) {
    // t holds the folded text for the whole call, while w is reused for each word without being
    // cleared, so this relies on FoldText replacing what its output string held.
    std::string t, w;
    FoldText(text, how, t);
    // Split first and fold afterwards, at the space character alone. Two spaces side by side yield
    // an empty word, which the test below passes over as asking nothing of the text.
    std::istringstream words{std::string(query)};
    for (std::string word; std::getline(words, word, ' ');) {
        FoldText(word, how, w);
        if (!w.empty() && t.find(w) == std::string::npos) return false;
    }
    // Reached when no word was missing, in whatever order the words lie in the text. A query of
    // nothing but spaces also ends here and so matches any text.
    return true;
}

TEST(WordsMatcher, RandomTextsAgreeWithTheFoldedReference) {
    // Whole characters are drawn rather than single bytes, so that valid letters are frequent
    // among the broken ones. "@" and "`" are the ASCII neighbours just before "A" and "a" and
    // differ by the same 32, so a folding range one too wide would confuse them. The lone "\xc3"
    // is a lead byte without its second byte.
    static const char* const kPieces[] = {
        "a",         "A",    "b",    "K", "k", "\xe2\x84\xaa", "\xc3\xa9",     "\xc3\x89", "e",
        "E\xcc\x81", "\xff", "\xc3", " ", "s", "\xc3\x9f",     "\xe1\xba\x9e", "@",        "`"};
    // The fixed seed repeats the same texts on each run with one standard library. Another library
    // may draw others, because the standard leaves the method of uniform_int_distribution open.
    std::mt19937 rng(3);
    // lo and hi count pieces, not bytes, and both ends are included. That is also why the index
    // below stops at std::size(kPieces) - 1.
    auto text = [&](int lo, int hi) {
        std::string s;
        for (int n = std::uniform_int_distribution<int>(lo, hi)(rng); n > 0; --n)
            s += kPieces[std::uniform_int_distribution<size_t>(0, std::size(kPieces) - 1)(rng)];
        return s;
    };
    // Neither set uses smart case, which ReferenceMatch doesn't model: it is called with case
    // folding fixed to true and takes only the accent choice from the options.
    const TMatchOptions options[] = {kWords, kAccents};
    for (int i = 0; i < 20000; ++i) {
        // An empty text is allowed, but the query has at least one piece. That piece may be a
        // space, so queries without words are drawn too.
        const std::string t = text(0, 30), q = text(1, 4);
        const TMatchOptions& o = options[i % 2];
        // Stops at the first disagreement instead of reporting thousands. PrintToString shows the
        // bytes beyond ASCII as escapes, so the failing text can be copied into the table above.
        ASSERT_EQ(Matches(q, t, o), ReferenceMatch(t, q, {true, o.IgnoreAccents}))
            << "text " << ::testing::PrintToString(t) << " query " << ::testing::PrintToString(q)
            << " accents ignored " << o.IgnoreAccents;
    }
}

// narrows is true when the matcher for now may look only at the rows that before had kept. A wrong
// true would lose rows; a wrong false only costs a scan of the whole list.
struct NarrowCase {
    const char* name;
    const char* now;
    const char* before;
    TMatchOptions nowOptions, beforeOptions;
    bool narrows;
};
[[maybe_unused]] void PrintTo(const NarrowCase& c, std::ostream* os) {
    *os << c.name;
}

class Narrowing : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(Narrowing, OnlyWhenEveryRowOfTheNewQueryWasARowOfTheOld) {
    const NarrowCase& c = GetParam();
    // The new matcher is asked about the old one, and swapping them reverses the meaning: "lib"
    // narrows "li", but "li" doesn't narrow "lib", since "lid" was dropped earlier and would have
    // to return.
    EXPECT_EQ(MakeMatcher(c.now, c.nowOptions)->Narrows(*MakeMatcher(c.before, c.beforeOptions)),
              c.narrows);
}

// Typing a capital under smart case narrows, because a text holding "libA" also holds "liba" once
// folded. Deleting it widens, as "LIBA" comes back. A false may be merely cautious: a text with
// the exact "ab" also holds the word "a", yet ExactAfterWords expects false.
INSTANTIATE_TEST_SUITE_P(
    Table, Narrowing,
    ::testing::Values(
        NarrowCase{"LetterAdded", "lib", "li", kWords, kWords, true},
        NarrowCase{"WordAdded", "lib so", "lib", kWords, kWords, true},
        NarrowCase{"OtherCaseNonAscii",
                   "\xc3\x89"
                   "co",
                   "\xc3\xa9"
                   "c",
                   kWords, kWords, true},
        NarrowCase{"LetterDeleted", "li", "lib", kWords, kWords, false},
        NarrowCase{"AnythingNarrowsAll", "x", "", kExact, kWords, true},
        NarrowCase{"CapitalTypedWithSmartCase", "libA", "liba", kSmart, kSmart, true},
        NarrowCase{"CapitalDeletedWithSmartCase", "liba", "libA", kSmart, kSmart, false},
        NarrowCase{"AccentsNoLongerIgnored", "ecole", "ecol", kWords, kAccents, false},
        NarrowCase{"AccentsNowIgnored", "ecole", "ecol", kAccents, kWords, false},
        NarrowCase{"ExactExtended", "a b", "a ", kExact, kExact, true},
        NarrowCase{"ExactAfterWords", "ab", "a", kExact, kWords, false},
        NarrowCase{"WordsAfterExact", "ab", "a", kWords, kExact, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A span is a start and an end, with the end left out, unlike the start and length of TMatchRange.
// {1, 5} in "xABab" covers bytes 1 to 4.
struct SpanCase {
    const char* name;
    const char* query;
    const char* text;
    TMatchOptions options;
    std::vector<TMatchSpan> spans;
};
[[maybe_unused]] void PrintTo(const SpanCase& c, std::ostream* os) {
    *os << c.name;
}

class Spans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(Spans, AreTheBytesOfTheTextThatMatched) {
    const SpanCase& c = GetParam();
    // Offsets count bytes of the text as given, not of its folded form. The Kelvin sign folds to a
    // one-byte k, yet its span after "5" is {1, 4}, three bytes long.
    EXPECT_EQ(MakeMatcher(c.query, c.options)->Spans(c.text), c.spans);
}

// Touching occurrences join, as in EveryOccurrence. In exact mode the search goes on behind the
// last hit: "a a" in "a a a a" gives {0, 3} and {4, 7}, not the overlapping place at 2. A
// combining accent after the last matched letter stays outside, so "cafe" ends at 4 although the
// accent takes bytes 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Table, Spans,
    ::testing::Values(SpanCase{"EveryOccurrence", "ab", "xABab", kWords, {{1, 5}}},
                      SpanCase{"WordsApart", "c a", "abc", kWords, {{0, 1}, {2, 3}}},
                      SpanCase{"TwoByteCapital",
                               "\xc3\xa9"
                               "c",
                               "L'\xc3\x89"
                               "COLE",
                               kWords,
                               {{2, 5}}},
                      SpanCase{"KelvinSignIsThreeBytes", "k", "5\xe2\x84\xaa", kWords, {{1, 4}}},
                      SpanCase{"DecomposedAccentInside",
                               "cafe",
                               "caf"
                               "e\xcc\x81"
                               "!",
                               kAccents,
                               {{0, 4}}},
                      SpanCase{"AccentKeptAfterALetterInside",
                               "fe",
                               "fe\xcc\x81"
                               "e",
                               kAccents,
                               {{0, 2}}},
                      SpanCase{"NoMatchNoSpans", "zz", "abc", kWords, {}},
                      SpanCase{"ExactEveryOccurrence", "a a", "a a a a", kExact, {{0, 3}, {4, 7}}}),
    [](const auto& p) { return std::string(p.param.name); });

// TMatchFilter through typed queries: each step against a fresh matcher over every item,
// with the texts each step looked at.
std::vector<int> Shown(const TMatchFilter& f) {
    // k is a position in the view and Row(k) the item's index in the list, so the result shows
    // both which items are kept and in what order.
    std::vector<int> rows;
    for (int k = 0; k < f.Count(); ++k)
        rows.push_back(f.Row(k));
    return rows;
}

// Looks at the whole list with a new matcher, so it can't inherit a mistake from an earlier
// narrowing. A matcher that takes all is not asked about single texts.
std::vector<int> Reference(const TStrings& items, std::string_view query, const TMatchOptions& o) {
    const auto m = MakeMatcher(query, o);
    std::vector<int> rows;
    for (int i = 0; i < items.Count(); ++i)
        if (m->TakesAll() || m->Matches(items.StringView(i))) rows.push_back(i);
    return rows;
}

// scan tells how many texts the step may look at: the whole list, the rows left by the step
// before, or none when the query's meaning is unchanged or it takes everything.
struct Step {
    const char* query;
    TMatchOptions options;
    enum Scan { All, Previous, None } scan;
};

void RunSteps(const TStringList& items, const std::vector<Step>& steps) {
    // One filter lives through all steps, since narrowing depends on what the step before left in
    // it. The order of the steps is therefore part of the test.
    TMatchFilter filter;
    int previous = items.Count();
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("query '") + s.query + "'");
        filter.Apply(items, s.query, s.options);
        EXPECT_EQ(Shown(filter), Reference(items, s.query, s.options));
        // The rows alone would be right even if the filter scanned everything anew. The count of
        // texts looked at is what proves that it narrowed.
        const int expected = s.scan == Step::All        ? items.Count()
                             : s.scan == Step::Previous ? previous
                                                        : 0;
        EXPECT_EQ(filter.LastScanned(), expected);
        // Taken only after the check, so that during the next step it still means the number of
        // rows shown before that step's Apply.
        previous = filter.Count();
    }
}

// Names of 1 to 10 pieces, the same for the same seed. They mix both cases of é, capital and final
// sigma and an invalid byte, so folding matters in many rows.
std::vector<AnsiString> Names(int n, unsigned seed) {
    static const char* const kPieces[] = {"lib", "\xc3\x89", "\xc3\xa9", "e",
                                          "A",   "a",        "b",        "B",
                                          "-",   "\xff",     "\xce\xa3", "\xcf\x82"};
    std::mt19937 rng(seed);
    std::vector<AnsiString> out;
    for (int i = 0; i < n; ++i) {
        AnsiString s;
        for (int k = std::uniform_int_distribution<int>(1, 10)(rng); k > 0; --k)
            s += kPieces[std::uniform_int_distribution<size_t>(0, std::size(kPieces) - 1)(rng)];
        out.push_back(std::move(s));
    }
    return out;
}

TEST(MatchFilter, TypedQueriesKeepTheReferenceRowsAndNarrowWherePossible) {
    TStringList items;
    items.SetTexts(Names(3000, 5));
    // "éL" typed in capitals folds to the same word, so nothing is scanned. With smart case the
    // capitals then make it stricter and it narrows, while going back to lower case widens and
    // needs the whole list. "el σ" only adds a word to "el", hence Previous.
    RunSteps(items, {{"", kWords, Step::None},
                     {"e", kWords, Step::All},
                     {"\xc3\xa9", kWords, Step::All},
                     {"\xc3\xa9l", kWords, Step::Previous},
                     {"\xc3\x89L", kWords, Step::None},
                     {"\xc3\x89L", kSmart, Step::Previous},
                     {"\xc3\xa9l", kSmart, Step::All},
                     {"el", kAccents, Step::All},
                     {"el \xcf\x83", kAccents, Step::Previous},
                     {"el", kExact, Step::All},
                     {"el\xff", kExact, Step::Previous},
                     {"", kExact, Step::None}});
}

// Enough items for the scan and the join to be shared out to helper threads.
TEST(MatchFilter, ALargeListScannedInPartsKeepsTheReferenceRowsInOrder) {
    TStringList items;
    items.SetTexts(Names(300'000, 9));
    // The second step shares out the kept rows instead of the list, and the third must return to
    // the full list after that narrowing.
    RunSteps(items, {{"a", kWords, Step::All},
                     {"ab", kWords, Step::Previous},
                     {"\xc3\xa9", kWords, Step::All}});
}

// A ranked matcher: rows by score, best first, ties in the list's order.
class TLengthRanked final : public TMatcher {
public:
    bool TakesAll() const override { return false; }
    bool Matches(std::string_view t) const override { return t.find('a') != t.npos; }
    // Claims neither to narrow nor, below, to equal another matcher, so the filter gets no ground
    // for reusing earlier rows.
    bool Narrows(const TMatcher&) const override { return false; }
    bool SameAs(const TMatcher&) const override { return false; }
    bool Ranked() const override { return true; }
    // Shorter texts score higher. The cast comes before the minus sign because negating the
    // unsigned size would wrap to a huge positive number.
    double Score(std::string_view t) const override { return -static_cast<double>(t.size()); }
    std::vector<TMatchSpan> Spans(std::string_view) const override { return {}; }
};

TEST(MatchFilter, RankedRowsGoBestFirstTiesInListOrder) {
    TStringList items;
    items.SetTexts({"aaa", "b", "a", "ba", "ab", "xxxxa"});
    TMatchFilter filter;
    filter.Apply(items, std::make_unique<TLengthRanked>());
    // "a" scores -1, "ba" and "ab" both -2, "aaa" -3 and "xxxxa" -5. The tie keeps row 3 before
    // row 4, and "b" is left out.
    EXPECT_EQ(Shown(filter), (std::vector<int>{2, 3, 4, 0, 5}));
    // PositionOf goes the other way from Row: it takes an index in the list and gives the place in
    // the view, or -1 for a hidden item.
    EXPECT_EQ(filter.PositionOf(0), 3);
    EXPECT_EQ(filter.PositionOf(1), -1);
    items.SetOnChange([&](const TStringsChange& c) { filter.Follow(items, c); });
    // The old rows move up by one, and the new row 0 ties with the old "a", now row 3. The lower
    // index wins, so 0 comes first; "aaa", now row 1, lands at position 4.
    items.Insert(0, "a");
    EXPECT_EQ(Shown(filter), (std::vector<int>{0, 3, 4, 5, 1, 6}));
    EXPECT_EQ(filter.PositionOf(1), 4);
}

TEST(MatchFilter, ChangesOfTheListAreFollowed) {
    TStringList items;
    items.SetTexts({"\xc3\x89t\xc3\xa9", "ete", "x"});
    TMatchFilter filter;
    filter.Apply(items, "\xc3\xa9t", kWords);
    std::optional<TStringsChange> reported;
    // The handler is set after SetTexts and Apply, so it hears only the changes made below.
    // Follow's answer is kept because it describes the change as the view sees it.
    items.SetOnChange([&](const TStringsChange& c) { reported = filter.Follow(items, c); });
    items.Insert(1, "\xc3\x89T");
    EXPECT_EQ(Shown(filter), (std::vector<int>{0, 1}));
    // Fatal, because the next lines read through the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(reported->kind, TStringsChange::Inserted);
    EXPECT_EQ(reported->index, 1);
    // Removes "Été", so the inserted "ÉT" slides from row 1 to row 0 and must still be shown under
    // its new index.
    items.Delete(0);
    EXPECT_EQ(Shown(filter), (std::vector<int>{0}));
}

TEST(MatchModes, WordsAndExactAreBuilt) {
    EXPECT_TRUE(MatchModeBuilt(mmWords));
    EXPECT_TRUE(MatchModeBuilt(mmExact));
}

} // namespace
