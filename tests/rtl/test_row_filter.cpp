// Filtering a list by the words of a query: which texts match, when a query narrows another,
// and the rows a filter keeps through queries and changes of the list, checked against a
// plain reference that folds copies of the texts.

#include "rtl/RowFilter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>

namespace {

// The reference: lower-cased copies (ASCII only), split at spaces, std::string::find.
std::string Lower(std::string_view s) {
    // The view may point into a list or a literal, so folding works on an owned copy and leaves
    // the source bytes as they were.
    std::string out(s);
    // Bytes from 0x80 up fall outside A to Z whether char is signed or not, so they pass
    // unchanged: \xc3\x89 does not turn into \xc3\xa9.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Folds the text once and each word as it comes, and looks for every word from the start of the
// text. Words may therefore overlap or stand in any order, and a query without words finds nothing
// to refuse and gives true.
bool ReferenceMatch(std::string_view text, std::string_view query) {
    const std::string t = Lower(text);
    // The stream needs a std::string of its own, and the braces keep this line from being parsed
    // as a function declaration.
    std::istringstream words{std::string(query)};
    // Splitting at single spaces gives empty pieces for leading and repeated spaces: "  def   abc
    // " yields two empty pieces, def, two more empty ones and abc.
    for (std::string w; std::getline(words, w, ' ');)
        if (!w.empty() && t.find(Lower(w)) == std::string::npos) return false;
    return true;
}

// Visits the items in list order, so the rows come out ascending; comparing them with Shown checks
// the order as well as the choice of rows.
std::vector<int> ReferenceRows(const TStrings& items, std::string_view query) {
    std::vector<int> rows;
    for (int i = 0; i < items.Count(); ++i)
        if (ReferenceMatch(items.StringView(i), query)) rows.push_back(i);
    return rows;
}

// Turns shown positions into item indexes through Count and Row, which gives the same form as
// ReferenceRows.
std::vector<int> Shown(const TRowFilter& f) {
    std::vector<int> rows;
    for (int k = 0; k < f.Count(); ++k)
        rows.push_back(f.Row(k));
    return rows;
}

struct MatchCase {
    // Ends up in the googletest test name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    const char* query;
    bool matches;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MatchCase; otherwise a failure prints the raw bytes of the struct.
[[maybe_unused]] void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class WordMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WordMatch, AsTheReferenceSays) {
    const MatchCase& c = GetParam();
    // Both checks use the answer written in the table, so a mistake shared by the filter and the
    // reference still shows.
    EXPECT_EQ(TFilterWords(c.query).MatchedBy(c.text), c.matches);
    EXPECT_EQ(ReferenceMatch(c.text, c.query), c.matches); // the reference agrees
}

// The later rows depend on byte positions. In "0123456LIB9abcdef" the word covers bytes 7 to 9 and
// so crosses byte 8. In "0123456789ablxyz" (16 bytes) a word of 5 bytes can start at 11 at the
// latest, and the only l stands at 12.
INSTANTIATE_TEST_SUITE_P(
    Table, WordMatch,
    ::testing::Values(MatchCase{"EmptyQueryTakesAll", "anything", "", true},
                      MatchCase{"OnlySpacesTakeAll", "", "   ", true},
                      MatchCase{"CaseOfTextIgnored", "Makefile.AM", "file.am", true},
                      MatchCase{"CaseOfQueryIgnored", "readme.txt", "README", true},
                      MatchCase{"EveryWordNeeded", "libqt6core.so", "qt6 gui", false},
                      MatchCase{"WordsInAnyOrder", "libqt6core.so", "core qt6", true},
                      MatchCase{"RepeatedSpacesIgnored", "abc def", "  def   abc ", true},
                      MatchCase{"SpaceIsASeparatorNotText", "abcdef", "c d", true},
                      MatchCase{"WordAtTheVeryEnd", "x.tar.gz", ".gz", true},
                      MatchCase{"WordLongerThanText", "ab", "abc", false},
                      MatchCase{"RestartAfterPartialMatch", "aaab", "aab", true},
                      MatchCase{"CarriageReturnIsNotAHyphen", "a\rb", "a-b", false},
                      MatchCase{"BackquoteIsNotAtSign", "a@b", "a`b", false},
                      MatchCase{"AtSignIsNotBackquote", "a`b", "a@b", false},
                      MatchCase{"BracketIsNotBrace", "x{y", "x[y", false},
                      MatchCase{"NonAsciiBytesCompareExactly", "caf\xc3\xa9", "CAF\xc3\x89", false},
                      MatchCase{"NonAsciiBytesFound", "caf\xc3\xa9s", "\xc3\xa9", true},
                      MatchCase{"DigitsAndPunctuation", "v1.2-rc3", "2-RC", true},
                      MatchCase{"WordAcrossEightByteBoundary", "0123456LIB9abcdef", "lib", true},
                      MatchCase{"WordInTheLastBytes", "0123456789abcdefgLib", "lib", true},
                      MatchCase{"WordCutOffByTheEnd", "0123456789abcdefgli", "lib", false},
                      MatchCase{"FirstByteOnlyPastTheLastStart", "0123456789ablxyz", "lxyzw",
                                false}),
    [](const auto& p) { return std::string(p.param.name); });

// Random texts and words over a few letters of both cases and the bytes next to them,
// against the reference: the search looks at eight bytes at a time, so every length and
// position counts.
TEST(FilterWords, RandomTextsAndWordsAgreeWithTheReference) {
    // Several pairs differ only in the bit 0x20, as letter cases do, without being letters:
    // backquote and @, hyphen and carriage return, { and [, \xe1 and \xc1. A fold that merely set
    // that bit would match them wrongly.
    static const char kBytes[] = "aAbB`@\x0d-\x01zZ{[\xe1\xc1";
    std::mt19937 rng(5);
    auto text = [&](int lo, int hi) {
        std::string s(static_cast<size_t>(std::uniform_int_distribution<int>(lo, hi)(rng)), ' ');
        // The array has 15 bytes and a closing NUL, so sizeof is 16, and the inclusive upper bound
        // 14 picks the last real byte, never the NUL.
        for (char& c : s)
            c = kBytes[std::uniform_int_distribution<size_t>(0, sizeof kBytes - 2)(rng)];
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        // The alphabet has no space, so w is always a single word; it can also be longer than t,
        // which may be empty.
        const std::string t = text(0, 40), w = text(1, 4);
        // ASSERT stops at the first disagreement instead of reporting thousands, and PrintToString
        // escapes the bytes that would not print.
        ASSERT_EQ(TFilterWords(w).MatchedBy(t), ReferenceMatch(t, w))
            << "text " << ::testing::PrintToString(t) << " word " << ::testing::PrintToString(w);
    }
}

// One pair of queries: implies is true when every text that now matches must also match before, so
// that a filter may search only the rows it already shows.
struct ImpliesCase {
    const char* name;
    const char* now;
    const char* before;
    bool implies;
};
[[maybe_unused]] void PrintTo(const ImpliesCase& c, std::ostream* os) {
    *os << c.name;
}

class WordsImply : public ::testing::TestWithParam<ImpliesCase> {};

// The answer depends on the words alone, not on a list. "li b" does not imply "lib", since neither
// li nor b contains lib, although the typed text only gained a space.
TEST_P(WordsImply, OnlyWhenEveryOldWordLiesInANewOne) {
    const ImpliesCase& c = GetParam();
    EXPECT_EQ(TFilterWords(c.now).Implies(TFilterWords(c.before)), c.implies);
}

INSTANTIATE_TEST_SUITE_P(Table, WordsImply,
                         ::testing::Values(ImpliesCase{"LastWordExtended", "lib", "li", true},
                                           ImpliesCase{"CharacterPrepended", "xlib", "lib", true},
                                           ImpliesCase{"WordAdded", "lib so", "lib", true},
                                           ImpliesCase{"SpaceTyped", "lib ", "lib", true},
                                           ImpliesCase{"OtherCase", "LIBX", "lib", true},
                                           ImpliesCase{"EverythingImpliesNothing", "a", "", true},
                                           ImpliesCase{"CharacterDeleted", "li", "lib", false},
                                           ImpliesCase{"CharacterInsertedInside", "lxb", "lb",
                                                       false},
                                           ImpliesCase{"WordRemoved", "lib", "lib so", false},
                                           ImpliesCase{"WordSplit", "li b", "lib", false},
                                           ImpliesCase{"Replaced", "qt", "lib", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Names like "libFooBar-123.so": a few letters from a small alphabet so that short queries
// match many and longer ones few.
std::vector<AnsiString> Names(int n, unsigned seed) {
    static const char* const kEnds[] = {".so", ".conf", ".TXT", "", ".h"};
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<AnsiString> out;
    for (int i = 0; i < n; ++i) {
        // pick includes both ends, so 0, 1 and 2 are equally likely and about two names in three
        // begin with lib.
        AnsiString s = pick(0, 2) ? "lib" : "";
        // Adds 1 to 12 letters from a to h, each in either case; the loop runs down so that the
        // length is drawn only once.
        for (int k = pick(1, 12); k > 0; --k)
            s += static_cast<char>((pick(0, 1) ? 'a' : 'A') + pick(0, 7));
        s += '-' + std::to_string(pick(0, 999)) + kEnds[pick(0, 4)];
        out.push_back(std::move(s));
    }
    return out;
}

// Typing, deleting and pasting over a list, each step against the reference, with the
// number of texts each step had to look at.
struct Step {
    const char* query;
    // What LastScanned should be: All for the whole list, Previous for the rows shown after the
    // step before, None for 0 when the words stay the same or there are none.
    enum Scan { All, Previous, None } scan;
};

// One filter goes through all the steps, so each expectation depends on the query before it and
// the steps cannot be reordered freely.
void RunSteps(const TStringList& items, const std::vector<Step>& steps) {
    TRowFilter filter;
    int previous = items.Count();
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("query '") + s.query + "'");
        filter.Apply(items, s.query);
        EXPECT_EQ(Shown(filter), ReferenceRows(items, s.query));
        const int expected = s.scan == Step::All        ? items.Count()
                             : s.scan == Step::Previous ? previous
                                                        : 0;
        EXPECT_EQ(filter.LastScanned(), expected);
        // Taken after the checks, because the next step needs the number of rows this query left,
        // not the number it looked at.
        previous = filter.Count();
    }
}

// "lib " and "lib ab" after "lib aB" bring no new words and scan nothing. Going back to "lib a"
// can show more rows, so it scans all. No name holds a z, so "zzzzzz" shows no rows and the last
// step expects 0 texts looked at.
const std::vector<Step> kTyping = {{"", Step::None},
                                   {"l", Step::All},
                                   {"li", Step::Previous},
                                   {"lib", Step::Previous},
                                   {"lib ", Step::None},
                                   {"lib a", Step::Previous},
                                   {"lib aB", Step::Previous},
                                   {"lib ab", Step::None},
                                   {"lib a", Step::All},
                                   {"lib", Step::All},
                                   {"so ABC lib", Step::Previous},
                                   {"", Step::None},
                                   {"-1", Step::All},
                                   {"-12", Step::Previous},
                                   {"x-12", Step::Previous},
                                   {"zzzzzz", Step::All},
                                   {"zzzzzzz", Step::Previous}};

TEST(RowFilter, TypingDeletingAndPastingKeepTheReferenceRowsAndNarrowWherePossible) {
    TStringList items;
    items.SetTexts(Names(3000, 7));
    RunSteps(items, kTyping);
}

// Enough items for the scan to be shared out to helper threads.
TEST(RowFilter, ALargeListScannedInPartsKeepsTheReferenceRowsInOrder) {
    TStringList items;
    items.SetTexts(Names(300'000, 11));
    // "ab" contains "a" and narrows it; "b" after "ab" can match texts that lack "ab", so it has
    // to start again from the whole list.
    RunSteps(items, {{"a", Step::All}, {"ab", Step::Previous}, {"b", Step::All}});
}

TEST(RowFilter, PositionsOfShownAndHiddenRows) {
    TStringList items;
    items.SetTexts({"apple", "banana", "cherry", "grape"});
    TRowFilter filter;
    filter.Apply(items, "");
    EXPECT_TRUE(filter.ShowsAll());
    EXPECT_EQ(filter.Count(), 4);
    // Without words a position equals the item index, but the range still counts: 4 is one past
    // the last item and gives -1.
    EXPECT_EQ(filter.PositionOf(3), 3);
    EXPECT_EQ(filter.PositionOf(4), -1);
    filter.Apply(items, "AP");
    EXPECT_EQ(Shown(filter), (std::vector<int>{0, 3}));
    // PositionOf is the inverse of Row: grape is item 3 and the second shown row, so its position
    // is 1; hidden items and indexes outside the list give -1.
    EXPECT_EQ(filter.PositionOf(3), 1);
    EXPECT_EQ(filter.PositionOf(1), -1);
    EXPECT_EQ(filter.PositionOf(-1), -1);
}

TEST(RowFilter, AfterInvalidateTheNextQueryLooksAtEveryItem) {
    TStringList items;
    items.SetTexts({"ab", "ac", "b"});
    TRowFilter filter;
    filter.Apply(items, "a");
    // The query "a" shows items 0 and 1 only. Narrowing those rows to "ab" would miss item 2,
    // which matches only after this change.
    items.SetStrings(2, "abc"); // not followed: the owner invalidates instead
    filter.Invalidate();
    filter.Apply(items, "ab");
    EXPECT_EQ(filter.LastScanned(), 3);
    EXPECT_EQ(Shown(filter), (std::vector<int>{0, 2}));
}

// Changes of the list, followed: the rows stay the reference's and the reported change
// describes how the shown rows moved.
struct FollowCase {
    const char* name;
    std::function<void(TStringList&)> change;
    // Index and count are positions among the shown rows, not item indexes; nullopt means that
    // nothing visible moved.
    std::optional<TStringsChange> shown; // as the filter should report it
};
[[maybe_unused]] void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowChange : public ::testing::TestWithParam<FollowCase> {};

using C = TStringsChange;
const std::vector<AnsiString> kFruit = {"apple", "banana", "cherry", "grape", "papaya", "kiwi"};

TEST_P(FollowChange, RowsStayTheReferenceAndTheShownChangeIsReported) {
    TStringList items;
    items.SetTexts(kFruit); // "ap" shows apple(0), grape(3), papaya(4)
    TRowFilter filter;
    // Runs before the listener is set, so Follow starts from rows that already fit the list.
    filter.Apply(items, "ap");
    std::optional<TStringsChange> reported;
    // Each notification overwrites reported, so it holds the answer to the last one; a case is
    // expected to send a single notification.
    items.SetOnChange([&](const TStringsChange& c) { reported = filter.Follow(items, c); });
    GetParam().change(items);
    EXPECT_EQ(Shown(filter), ReferenceRows(items, "ap"));
    const auto& want = GetParam().shown;
    // Has to be an ASSERT: the lines below read through the optional, which must not be empty
    // there.
    ASSERT_EQ(reported.has_value(), want.has_value());
    if (!want) return;
    EXPECT_EQ(reported->kind, want->kind);
    // After a Reset the rows have no relation to the old ones, so index and count are not
    // compared.
    if (want->kind == C::Reset) return;
    EXPECT_EQ(reported->index, want->index);
    EXPECT_EQ(reported->count, want->count);
}

// "fig" put at 0 moves the shown items from 0, 3, 4 to 1, 4, 5, yet their positions stay 0, 1, 2,
// so nothing is reported. soap, lime and APE become items 6, 7 and 8; lime is hidden, so the other
// two form one insertion of 2 at position 3.
INSTANTIATE_TEST_SUITE_P(
    Table, FollowChange,
    ::testing::Values(
        FollowCase{"AppendShown", [](TStringList& l) { l.Add("soap"); }, C{C::Inserted, 3, 1}},
        FollowCase{"AppendHidden", [](TStringList& l) { l.Add("lime"); }, std::nullopt},
        FollowCase{"InsertShownInside", [](TStringList& l) { l.Insert(2, "Apricot"); },
                   C{C::Inserted, 1, 1}},
        FollowCase{"InsertHiddenShiftsRows", [](TStringList& l) { l.Insert(0, "fig"); },
                   std::nullopt},
        FollowCase{"DeleteShown", [](TStringList& l) { l.Delete(3); }, C{C::Removed, 1, 1}},
        FollowCase{"DeleteHidden", [](TStringList& l) { l.Delete(1); }, std::nullopt},
        FollowCase{"ChangeShownStaysShown", [](TStringList& l) { l.SetStrings(0, "maple"); },
                   C{C::Changed, 0, 1}},
        FollowCase{"ChangeShownToHidden", [](TStringList& l) { l.SetStrings(3, "grope"); },
                   C{C::Removed, 1, 1}},
        FollowCase{"ChangeHiddenToShown", [](TStringList& l) { l.SetStrings(5, "kiwi ap"); },
                   C{C::Inserted, 3, 1}},
        FollowCase{"ChangeHiddenStaysHidden", [](TStringList& l) { l.SetStrings(1, "lemon"); },
                   std::nullopt},
        FollowCase{"ManyAddedInOneUpdate",
                   [](TStringList& l) { l.AddSeparated("soap\nlime\nAPE\n", '\n', 0); },
                   C{C::Inserted, 3, 2}},
        FollowCase{"ResetRescans",
                   [](TStringList& l) {
                       l.SetTexts({"x", "tap", "nap"});
                   },
                   C{C::Reset}},
        FollowCase{"SortRescans", [](TStringList& l) { l.SetSorted(true); }, C{C::Reset}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RowFilter, WithoutWordsAChangeIsReportedAsItIs) {
    TStringList items;
    items.SetTexts(kFruit);
    TRowFilter filter;
    filter.Apply(items, " ");
    // No listener is set here, so the list changes first and the test hands the matching
    // notification to Follow itself.
    items.Add("fig");
    const auto shown = filter.Follow(items, C{C::Inserted, 6, 1});
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->kind, C::Inserted);
    EXPECT_EQ(shown->index, 6);
    EXPECT_EQ(filter.Count(), 7);
    EXPECT_EQ(filter.Row(6), 6);
}

} // namespace
