// The fuzzy, glob and regular-expression matchers of the filter line: which texts they match,
// which parts of a text they mark, which fuzzy match ranks first and why, and when a query
// narrows the one before it.

#include "rtl/FuzzyMatch.h"
#include "rtl/GlobMatch.h"
#include "rtl/Matcher.h"
#include "rtl/RegexMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Ranges = TByteRanges;

// One row for the fuzzy, glob and regular-expression tables alike. The marked ranges are byte
// offsets with the end excluded, in text order and with touching ones joined. Since no ranges
// stands for no match, a match that marks nothing can't be a row here and needs a test of its own.
struct MatchCase {
    // Becomes part of the test's name, so it must be unique within its table and made of letters
    // and digits.
    const char* name;
    const char* query;
    const char* text;
    Ranges marked; // empty: no match
    bool foldCase = true;
};
// GoogleTest finds this by argument type when it prints a parameter. Nothing in the file calls it
// by name, hence maybe_unused.
[[maybe_unused]] void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

// ---- fuzzy

class FuzzyMatch : public ::testing::TestWithParam<MatchCase> {};

// A score below 0 means no match, so Score and Ranges must agree on whether the text matches.
TEST_P(FuzzyMatch, MatchesAndMarksTheBestAlignment) {
    const MatchCase& c = GetParam();
    const TFuzzyWords words(c.query, c.foldCase);
    EXPECT_EQ(words.Score(c.text) >= 0, !c.marked.empty());
    EXPECT_EQ(words.Ranges(c.text), c.marked);
}

// The best alignment need not be the first. For "ab" in "a_xab", the a at 0 earns 26 but the b
// after a gap adds at most 12, while the neighbours at 3 and 4 earn 16 + 28 = 44. The ranges of
// several words are merged in text order: "ab yz" marks y and z before ab. Characters are compared
// whole, so C3 A9 isn't found in C3 A8 A9.
INSTANTIATE_TEST_SUITE_P(
    Table, FuzzyMatch,
    ::testing::Values(
        MatchCase{"LettersInOrder", "nty", "nooty", {{0, 1}, {3, 5}}},
        MatchCase{"LettersOutOfOrder", "nty", "tiny", {}},
        MatchCase{"CaseFolded", "NTY", "NooTy", {{0, 1}, {3, 5}}},
        MatchCase{"CaseKeptWhenAsked", "NTY", "nooty", {}, false},
        MatchCase{"ConsecutiveBeatsTheFirstPlace", "ab", "a_xab", {{3, 5}}},
        MatchCase{"WordStartBeatsTheFirstPlace", "fb", "fxb-foo-bar", {{4, 5}, {8, 9}}},
        MatchCase{"EveryWord", "ab yz", "yxz-ab", {{0, 1}, {2, 3}, {4, 6}}},
        MatchCase{"AMissingWordFails", "ab q", "yxz-ab", {}},
        MatchCase{"WordsMayShareCharacters", "ab b", "ab", {{0, 2}}},
        MatchCase{"MultiByteCharacterWhole", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9s", {{0, 5}}},
        MatchCase{"MultiByteCharacterNotHalf", "\xC3\xA9", "\xC3\xA8\xA9", {}},
        MatchCase{"InvalidBytesAsThemselves", "a\xFF", "xa\xFE\xFF", {{1, 2}, {3, 4}}},
        MatchCase{"LongerQueryThanText", "abcd", "abc", {}}),
    [](const auto& p) { return std::string(p.param.name); });

// Which of two texts ranks first (the first listed when their ranks are equal), and why.
struct RankCase {
    // Serves as the test's name and also as data: a row whose name starts with "Tie" must have
    // equal ranks, and one named otherwise must not.
    const char* why;
    const char* query;
    const char* first;
    const char* second;
};
[[maybe_unused]] void PrintTo(const RankCase& c, std::ostream* os) {
    *os << c.why;
}

// The key joins score and text length into one number, and the smaller key ranks first.
uint32_t Rank(const TFuzzyWords& w, std::string_view text) {
    return TFuzzyWords::RankKey(w.Score(text), text.size());
}

class FuzzyRank : public ::testing::TestWithParam<RankCase> {};

TEST_P(FuzzyRank, TheBetterMatchFirst) {
    const RankCase& c = GetParam();
    const TFuzzyWords words(c.query);
    ASSERT_GE(words.Score(c.first), 0);
    ASSERT_GE(words.Score(c.second), 0);
    EXPECT_LE(Rank(words, c.first), Rank(words, c.second));
    // Both orders of the list: a strictly better one wins either way, a tie keeps the order.
    const bool tie = Rank(words, c.first) == Rank(words, c.second);
    // Comparing with the name keeps the check above from passing by accident: without it, a row
    // meant to show a strictly better match would also pass on equal ranks.
    EXPECT_EQ(tie, std::string(c.why).rfind("Tie", 0) == 0) << "the table says why";
}

// Length decides only between equal scores. "abc" scores 26 + 28 + 28 = 82 in both "abc" and
// "abc-long-name", so the shorter text wins; "nooty-with-a-long-tail" still beats the shorter
// "nxoxoxtxy" because its score is higher. The two Tie rows list the same texts in opposite
// orders, which shows that the key doesn't depend on what the texts say.
INSTANTIATE_TEST_SUITE_P(
    Table, FuzzyRank,
    ::testing::Values(
        // "xabcx": 16 + 28 + 28; "a_b_c": 26 + 21 + 21 (word starts, but two gaps).
        RankCase{"ConsecutiveLettersOverWordStarts", "abc", "xabcx", "a_b_c"},
        // "foo-bar": the f at the start, the b after '-'; "afoobar": neither.
        RankCase{"WordStarts", "fb", "foo-bar", "afoobar"},
        RankCase{"WordStartAfterSlash", "fil", "/usr/share/file-long", "/x/profile"},
        RankCase{"WordStartAfterDotAndUnderscore", "tm", "a.b_tmp", "a.battm"},
        RankCase{"CamelCase", "gv", "getValue", "getvalue"},
        RankCase{"TheTextsStartOverAWordStart", "b", "b-a", "a-b"},
        RankCase{"ShorterGap", "ac", "axcxxxx", "axxxxxc"},
        RankCase{"ShorterTextOnEqualScores", "abc", "abc", "abc-long-name"},
        RankCase{"ScoreOverLength", "nty", "nooty-with-a-long-tail", "nxoxoxtxy"},
        RankCase{"TieKeepsTheListOrder", "ab", "ab2", "ab1"},
        RankCase{"TieKeepsTheListOrderAgain", "ab", "ab1", "ab2"}),
    [](const auto& p) { return std::string(p.param.why); });

// These sums fix the scale: 16 for a character, 10 more at the start of the text, 8 more at a word
// start and 12 more right after the previous hit. A change to any of these weights must be
// followed here and in the sums given beside the rank table.
TEST(FuzzyScore, AsDocumented) {
    // n at the start (16 + 10), t after a gap of two (16 - 4), y consecutive (16 + 12).
    EXPECT_EQ(TFuzzyWords("nty").Score("nooty"), 26 + 12 + 28);
    // Two words add up; a gap's cost stops at 15.
    EXPECT_EQ(TFuzzyWords("a b").Score("a"), -1);
    EXPECT_EQ(TFuzzyWords("ab").Score(std::string("a") + std::string(40, 'x') + "b"), 26 + 16 - 15);
    // The o earns a plain 16 although an f is skipped before it, and the a after the slash earns
    // 16 + 8. Neither the characters before a word's first hit nor the distance between two words
    // costs anything.
    EXPECT_EQ(TFuzzyWords("o a").Score("foo/a"), 16 + 24);
    // An empty query scores 0 and not -1, so it counts as a match of any text.
    EXPECT_EQ(TFuzzyWords("").Score("anything"), 0);
}

// A query typed after another: implies is true when each text matching now is known to have
// matched before, so that a search may look only through the earlier results. Used for both fuzzy
// and glob words.
struct ImpliesCase {
    const char* now;
    const char* before;
    bool implies;
};

// A fuzzy word narrows another when it holds that word's characters in the same order, with others
// allowed between: a text with a, x, b in order also has a, b. So "axb" narrows "ab", and "ba"
// does not.
TEST(FuzzyWords, NarrowsWhenTheLastWordsAreWithinTheNewOnes) {
    const ImpliesCase cases[] = {
        {"ab", "a", true},   {"axb", "ab", true},         {"ab c", "ab", true},
        {"ba", "ab", false}, {"ab", "ab c", false},       {"a", "", true},
        {"ABC", "ac", true}, {"\xC3\xA9", "\xC3", false}, // a character is not its first byte
    };
    for (const ImpliesCase& c : cases)
        EXPECT_EQ(TFuzzyWords(c.now).Implies(TFuzzyWords(c.before)), c.implies)
            << c.now << " after " << c.before;
    // Differing case folding rules out narrowing here, even though the letters alone would allow
    // it.
    EXPECT_FALSE(TFuzzyWords("ab", false).Implies(TFuzzyWords("a", true)));
}

// ---- glob

class GlobMatch : public ::testing::TestWithParam<MatchCase> {};

// Only the first match of each word is marked, unlike the regular expressions below, which mark
// them all.
TEST_P(GlobMatch, MatchesAndMarksTheFirstMatch) {
    const MatchCase& c = GetParam();
    const TGlobWords words(c.query, c.foldCase);
    EXPECT_EQ(words.MatchedBy(c.text), !c.marked.empty());
    EXPECT_EQ(words.Ranges(c.text), c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GlobMatch,
    ::testing::Values(MatchCase{"StarWithinTheText", "n*t", "nooty", {{0, 4}}},
                      MatchCase{"StarNeedsBothEnds", "n*t", "tn", {}},
                      MatchCase{"PlainWordFoundAnywhere", "foo", "xfooy", {{1, 4}}},
                      MatchCase{"StarsAtTheEndsAskNothing", "*foo*", "xfooy", {{1, 4}}},
                      MatchCase{"LeftmostThenShortest", "ab*cd", "xabxcabcd", {{1, 9}}},
                      MatchCase{"StarRetriedAfterAFalseStart", "a*bc", "abxbbc", {{0, 6}}},
                      MatchCase{"QuestionMarkOneCharacter", "a?c", "xabc", {{1, 4}}},
                      MatchCase{"QuestionMarkAWholeUtf8Character",
                                "a?c",
                                "a\xC3\xA9"
                                "c",
                                {{0, 4}}},
                      MatchCase{"QuestionMarkNotTwoBytesOfOne",
                                "a??c",
                                "a\xC3\xA9"
                                "c",
                                {}},
                      MatchCase{"QuestionMarkAnInvalidByte",
                                "a?c",
                                "a\xFF"
                                "c",
                                {{0, 3}}},
                      MatchCase{"Class", "[abc]x", "bx", {{0, 2}}},
                      MatchCase{"ClassRangeFolded", "[a-c]", "B", {{0, 1}}},
                      MatchCase{"ClassRangeMisses", "[a-c]", "d", {}},
                      MatchCase{"NegatedClass", "[!abc]x", "bxdx", {{2, 4}}},
                      MatchCase{"NegatedClassCaret", "[^abc]x", "bx", {}},
                      MatchCase{"ClassUtf8Member", "[\xC3\xA9]t", "\xC3\xA9t", {{0, 3}}},
                      MatchCase{"NegatedClassUtf8", "[!\xC3\xA9]t", "\xC3\xA9t", {}},
                      MatchCase{"NegatedClassTakesAnInvalidByte", "[!a]t", "\xFFt", {{0, 2}}},
                      MatchCase{"BracketFirstInAClass", "[]]", "a]", {{1, 2}}},
                      MatchCase{"UnclosedBracketIsPlain", "[ab", "x[ab", {{1, 4}}},
                      MatchCase{"UnclosedBracketNotAClass", "[ab", "a", {}},
                      MatchCase{"EscapedStar", "a\\*b", "a*b", {{0, 3}}},
                      MatchCase{"EscapedStarIsNoWildcard", "a\\*b", "axb", {}},
                      MatchCase{"CaseFolded", "N*T", "nooty", {{0, 4}}},
                      MatchCase{"CaseKeptWhenAsked", "N*T", "nooty", {}, false},
                      MatchCase{"EveryWord", "y n?o", "nooty", {{0, 3}, {4, 5}}},
                      MatchCase{"AMissingWordFails", "y q*", "nooty", {}}),
    [](const auto& p) { return std::string(p.param.name); });

// Words made only of stars ask for nothing and leave the query empty, so even an empty text
// matches.
TEST(GlobWords, AStarAloneShowsEverything) {
    EXPECT_TRUE(TGlobWords("* **").Empty());
    EXPECT_TRUE(TGlobWords("*").MatchedBy(""));
}

// Stricter than the fuzzy rule, since the earlier word must appear unbroken in the new one: "n*at"
// is refused after "n*t" although its matches are among the earlier ones. Typing on can also
// change what the earlier characters mean: "[a" is plain text, but "[ab]" is a class that matches
// a lone b, which "[a" did not.
TEST(GlobWords, NarrowsWhenTheLastWordIsARunOfTheNewOne) {
    const ImpliesCase cases[] = {
        {"n*t", "n", true},     {"n*ty", "n*t", true}, {"xn*t", "n*t", true},
        {"n*at", "n*t", false}, {"[ab]", "[a", false}, {"a\\*", "a\\", false},
        {"a b", "a", true},     {"a", "a b", false},
    };
    for (const ImpliesCase& c : cases)
        EXPECT_EQ(TGlobWords(c.now).Implies(TGlobWords(c.before)), c.implies)
            << c.now << " after " << c.before;
}

// ---- regular expressions

class RegexMatch : public ::testing::TestWithParam<MatchCase> {};

// Validity is asserted first, so a row with a broken pattern stops with the pattern's own error
// message instead of an unexplained failure to match.
TEST_P(RegexMatch, MatchesAndMarksEveryMatch) {
    const MatchCase& c = GetParam();
    const TRegexPattern pattern(c.query, c.foldCase);
    ASSERT_TRUE(pattern.Valid()) << pattern.Error();
    EXPECT_EQ(pattern.MatchedBy(c.text), !c.marked.empty());
    EXPECT_EQ(pattern.Ranges(c.text), c.marked);
}

// Offsets stay in bytes while the pattern works in characters: "^.$" matches the one character C3
// A9 and marks 0 to 2. A byte that isn't valid UTF-8 doesn't stop the search, so b is still found
// after FF, but the dot won't take that byte. A space doesn't split the pattern into words as it
// does in the other two modes.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexMatch,
    ::testing::Values(
        MatchCase{"Anchored", "^noot$", "noot", {{0, 4}}},
        MatchCase{"AnchoredMisses", "^noot$", "nooty", {}},
        MatchCase{"FoundAnywhere", "o+t", "nooty", {{1, 4}}},
        MatchCase{"EveryMatchMarked", "o+", "foo boo", {{1, 3}, {5, 7}}},
        MatchCase{"SpacesArePartOfThePattern", "o b", "foo boo", {{2, 5}}},
        MatchCase{"CaseFolded", "NOOT", "noot", {{0, 4}}},
        MatchCase{"CaseFoldedBeyondAscii", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", {{0, 5}}},
        MatchCase{"CaseKeptWhenAsked", "NOOT", "noot", {}, false},
        MatchCase{"DotIsACharacter", "^.$", "\xC3\xA9", {{0, 2}}},
        MatchCase{"InvalidUtf8ItemStillSearched",
                  "b",
                  "\xFF"
                  "b",
                  {{1, 2}}},
        MatchCase{"InvalidUtf8ByteIsNoCharacter",
                  "a.c",
                  "a\xFF"
                  "c",
                  {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The case that the table can't express: "x*" matches "abc" with no characters, so MatchedBy is
// true while Ranges is empty. Callers must not take empty ranges as a sign that the text didn't
// match.
TEST(RegexPattern, EmptyMatchesAreMatches) {
    EXPECT_TRUE(TRegexPattern("x*").MatchedBy("abc"));
    EXPECT_TRUE(TRegexPattern("x*").Ranges("abc").empty()); // nothing to mark
    EXPECT_TRUE(TRegexPattern("").MatchedBy("abc"));
    EXPECT_TRUE(TRegexPattern("").Empty());
}

struct BadPatternCase {
    const char* pattern;
    // Compared whole, so both the wording and the byte offset count. The offset may be the end of
    // the pattern, as 1 for "(", or the place of the culprit, as 4 for the parenthesis in "noot)".
    const char* message;
};

// A broken pattern is an ordinary object that reports its error and can still be asked to match.
// It doesn't fall back to a plain search: "[a" fails even on the text "[a", and the empty text
// isn't matched either.
TEST(RegexPattern, ABadPatternIsInvalidSaysWhyAndMatchesNothing) {
    const BadPatternCase cases[] = {
        {"(", "missing closing parenthesis at offset 1"},
        {"noot)", "unmatched closing parenthesis at offset 4"},
        {"[a", "missing terminating ] for character class at offset 2"},
        {"a{2,1}", "numbers out of order in {} quantifier at offset 5"},
        {"\xFF", "UTF-8 error: illegal byte (0xfe or 0xff) at offset 0"},
        {"\\", "\\ at end of pattern at offset 1"},
    };
    for (const BadPatternCase& c : cases) {
        const TRegexPattern p(c.pattern);
        EXPECT_FALSE(p.Valid()) << c.pattern;
        EXPECT_EQ(p.Error(), c.message);
        for (const char* text : {"", "(", "noot)", "[a", "\xFF", "anything"})
            EXPECT_FALSE(p.MatchedBy(text)) << c.pattern << " on " << text;
        EXPECT_TRUE(p.Ranges(c.pattern).empty());
    }
    EXPECT_TRUE(TRegexPattern("ok").Error().empty());
}

// Equality covers the case folding as well as the pattern's text, so the same text with folding
// turned off compares unequal.
TEST(RegexPattern, CopiesMatchAlike) {
    const TRegexPattern a("^n.*y$");
    const TRegexPattern b = a;
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b.MatchedBy("nooty"));
    EXPECT_FALSE(TRegexPattern("^n.*y$", false) == a);
}

// ---- the modes through the matcher table, with the options

struct ModeCase {
    const char* name;
    TMatchOptions options;
    const char* query;
    const char* text;
    // Byte offsets into the text as given, not into a folded copy, whose characters may have other
    // lengths.
    std::vector<TMatchSpan> spans; // empty: no match
};
[[maybe_unused]] void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ModeMatcher : public ::testing::TestWithParam<ModeCase> {};

// Goes through MakeMatcher, so the options decide about folding here, where the tables above hand
// foldCase straight to the matcher's class.
TEST_P(ModeMatcher, MatchesAndMarksTheTextItself) {
    const ModeCase& c = GetParam();
    const auto m = MakeMatcher(c.query, c.options);
    EXPECT_EQ(m->Matches(c.text), !c.spans.empty());
    EXPECT_EQ(m->Spans(c.text), c.spans);
    EXPECT_TRUE(m->Invalid().empty());
}

// Options not named keep their defaults; the rows below show that these fold case and keep accents
// apart.
const TMatchOptions kFuzzy{.Mode = mmFuzzy}, kGlob{.Mode = mmGlob}, kRegex{.Mode = mmRegex};
const TMatchOptions kFuzzySmart{.Mode = mmFuzzy, .SmartCase = true};
const TMatchOptions kFuzzyAccents{.Mode = mmFuzzy, .IgnoreAccents = true};
const TMatchOptions kGlobSmart{.Mode = mmGlob, .SmartCase = true};
const TMatchOptions kRegexSmart{.Mode = mmRegex, .SmartCase = true};

// With accents ignored, "ecl" takes the two-byte capital E with its accent as the e, so the first
// span is 0 to 3, accented letter and c together, and the l follows at 4. Folding replaces one
// character by one, so "ss" doesn't find the sharp s. Under smart case a single capital makes the
// whole query keep its case: "Nty" misses "nooty", while "nty" still finds "NOOTY".
INSTANTIATE_TEST_SUITE_P(
    Table, ModeMatcher,
    ::testing::Values(
        ModeCase{
            "FuzzyFoldsBeyondAscii", kFuzzy, "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89S", {{0, 5}}},
        ModeCase{"FuzzySimpleFoldingKeepsSharpS", kFuzzy, "ss", "a\xC3\x9F", {}},
        ModeCase{"FuzzyIgnoresAccentsOnRequest",
                 kFuzzyAccents,
                 "ecl",
                 "\xC3\x89"
                 "cole",
                 {{0, 3}, {4, 5}}},
        ModeCase{"FuzzyKeepsAccentsOtherwise",
                 kFuzzy,
                 "ecl",
                 "\xC3\x89"
                 "cole",
                 {}},
        ModeCase{"FuzzySmartCaseKeepsACapital", kFuzzySmart, "Nty", "nooty", {}},
        ModeCase{"FuzzySmartCaseFindsTheCapital", kFuzzySmart, "Nty", "Nooty", {{0, 1}, {3, 5}}},
        ModeCase{"FuzzySmartCaseFoldsLowerCase", kFuzzySmart, "nty", "NOOTY", {{0, 1}, {3, 5}}},
        ModeCase{"GlobFoldsBeyondAscii", kGlob, "\xC3\xA9*s", "x\xC3\x89T\xC3\x89S", {{1, 7}}},
        ModeCase{"GlobSmartCase", kGlobSmart, "N*T", "nooty", {}},
        ModeCase{"GlobAsRofi", kGlob, "n*t", "nooty", {{0, 4}}},
        ModeCase{"RegexAsRofi", kRegex, "^noot$", "noot", {{0, 4}}},
        ModeCase{"RegexSmartCase", kRegexSmart, "NOOT", "noot", {}},
        ModeCase{"RegexFoldsWithoutSmartCase", kRegex, "NOOT", "xnoot", {{1, 5}}}),
    [](const auto& p) { return std::string(p.param.name); });

// An invalid pattern must be told apart from an empty one: both lack a usable expression, but the
// empty one takes every text and the invalid one none, with the reason in Invalid.
TEST(ModeMatcher, ABadRegularExpressionTakesNothingAndSaysWhy) {
    const auto m = MakeMatcher("no(ot", kRegex);
    EXPECT_FALSE(m->TakesAll());
    EXPECT_FALSE(m->Matches("no(ot"));
    EXPECT_FALSE(m->Matches(""));
    EXPECT_EQ(m->Invalid(), "missing closing parenthesis at offset 5");
    EXPECT_TRUE(MakeMatcher("", kRegex)->TakesAll());
}

TEST(ModeMatcher, TheModesAreBuiltAndFuzzyRanks) {
    for (TMatchMode mode : {mmFuzzy, mmGlob, mmRegex})
        EXPECT_TRUE(MatchModeBuilt(mode));
    EXPECT_TRUE(MakeMatcher("ab", kFuzzy)->Ranked());
    EXPECT_FALSE(MakeMatcher("ab", kGlob)->Ranked());
    const auto m = MakeMatcher("ab", kFuzzy);
    // By the fuzzy weights this is 26 + 28 = 54 against 26 + 21 = 47.
    EXPECT_GT(m->Score("ab"), m->Score("a-b")); // consecutive
    // The alignments both earn 54, so the matcher's Score must take in the length too. Here the
    // higher value is the better one, the reverse of RankKey.
    EXPECT_GT(m->Score("ab"), m->Score("abc")); // equal alignments: the shorter text
    // Narrowing only within one mode.
    EXPECT_TRUE(MakeMatcher("abc", kFuzzy)->Narrows(*MakeMatcher("ac", kFuzzy)));
    EXPECT_FALSE(MakeMatcher("abc", kFuzzy)->Narrows(*MakeMatcher("ac", kGlob)));
    EXPECT_TRUE(MakeMatcher("n*t", kGlob)->Narrows(*MakeMatcher("n", kGlob)));
    // A longer regular expression may match more than the one before it, as "noo|a" does after
    // "noo", so this growth isn't taken as narrowing even though "noot" itself would be.
    EXPECT_FALSE(MakeMatcher("noot", kRegex)->Narrows(*MakeMatcher("noo", kRegex)));
}

} // namespace
