// chslpick's command line: the options for scripts (--select-text, --timeout and the switches
// whose meaning changed), each numeric option on both sides of its bounds and the short forms,
// as a table of arguments and what they ask for or why they are refused; and --help, made from
// the same table of options as the parsing.

#include "chslpick/Options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds an argument vector the way main receives one, with the program's name first, and returns
// what ParseOptions makes of it. Nothing is caught here: a refused command line leaves as EUsage,
// which the tables below either let through as a failure or compare with the expected message. The
// arguments come by value, because the call inserts into them and hands out writable pointers to
// their characters.
PickOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "chslpick");
    // The pointers are gathered only after the insertion above, which may move the strings and
    // with them their characters. They stay good until args goes at the end of this function, so
    // args must not change from here on.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // No null pointer follows the last argument, so the count passed here is what marks the end.
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// One accepted command line. Args leaves out the program's name, which Parse adds. Name becomes
// the end of the test's name, so it has to be unique within the table and made of letters, digits
// or underscores.
struct Accepted {
    const char* Name;
    std::vector<std::string> Args;
    // Makes its own expectations on the parsed options, so that a row can look at one field,
    // several, or the text the options would write; an empty body asks only that the parsing does
    // not throw.
    std::function<void(const PickOptions&)> Check;
};

// GoogleTest finds this overload through the argument's type and shows the row's name where it
// would otherwise dump the struct's bytes.
void PrintTo(const Accepted& c, std::ostream* os) {
    *os << c.Name;
}

// Carries only the row type. The accepted and the refused rows differ in type, so each table needs
// a suite of its own.
class OptionsAccepted : public ::testing::TestWithParam<Accepted> {};

// An EUsage thrown for a row is not caught here; GoogleTest reports it as the failure of that row.
TEST_P(OptionsAccepted, AsTheyAskFor) {
    // The parsed options are a temporary that lives until the end of this statement, long enough
    // for Check, which must not keep a reference to them.
    GetParam().Check(Parse(GetParam().Args));
}

// The presence is asserted before the value is read, since dereferencing an empty optional is
// undefined. ASSERT_TRUE leaves by a plain return, which is why this helper returns void; it ends
// the helper, not the row's check.
void TimeoutIs(const PickOptions& o, unsigned ms) {
    ASSERT_TRUE(o.TimeoutMs.has_value());
    EXPECT_EQ(*o.TimeoutMs, ms);
}

using Texts = std::vector<AnsiString>;

// What the options' output format writes for one chosen item.
std::string Written(const PickOptions& o, std::string_view text, long long position,
                    std::string_view query) {
    // The array hides the function of the same name, hence the :: on the call below.
    int pipe[2];
    // The text returned here matches no row's expectation, so a failed pipe shows up as a readable
    // mismatch.
    if (::pipe(pipe) != 0) return "no pipe";
    // The terminator is fixed to a newline, whatever the options say about NUL separation; each
    // expected text therefore ends in \n after the format's own output.
    ChoiceWriter out(pipe[1], '\n');
    // Positions count from 0, and {n} is one more than {i}: position 4 is written as 5 by {n}.
    // Position -1 stands for text that was typed and is no item, which gives -1 for {i} and 0 for
    // {n}.
    o.Output().Add(out, text, position, query);
    // Writer and reader share this thread, so the whole output has to fit in the pipe before
    // anything is read; a row with a very long text would wait here for ever. The write end is
    // closed next, so that a format that wrote nothing gives an end of input instead of a read
    // that blocks.
    out.Flush();
    ::close(pipe[1]);
    // One read is enough because all the bytes are already in the pipe; an expected text longer
    // than this buffer would be cut.
    std::string got(4096, '\0');
    const ssize_t n = ::read(pipe[0], got.data(), got.size());
    ::close(pipe[0]);
    // An end of input (0) and a failed read (-1) both give the empty string; the test on n keeps
    // -1 from turning into a huge size.
    got.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return got;
}

// The mode is checked with the coordinates, as numbers alone would not show that they are to be
// used. Comparing pairs prints both coordinates when either differs.
void PositionIs(const PickOptions& o, int left, int top) {
    EXPECT_EQ(o.Position, fposAbsolute);
    EXPECT_EQ(std::pair(o.Left, o.Top), std::pair(left, top));
}

// The numeric rows sit on the last value that is let in; the refused table holds the neighbour
// just outside. Timeouts are kept in whole milliseconds and rounded up: 1.0005 s is 1000.5 ms and
// becomes 1001, 0.0001 s becomes 1 and not 0, while 2.0010000 s is exactly 2001 and stays. 1024G
// is 1024 times 2^30, so 2^40 or 1099511627776 bytes. In the format rows a doubled backslash is
// one backslash to the parser, which itself turns \t into a tab.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsAccepted,
    ::testing::Values(
        Accepted{"NoTimeoutByDefault", {}, [](auto& o) { EXPECT_FALSE(o.TimeoutMs); }},
        Accepted{"WholeSeconds", {"--timeout=10"}, [](auto& o) { TimeoutIs(o, 10000); }},
        Accepted{
            "HalfASecondAsNextArgument", {"--timeout", "0.5"}, [](auto& o) { TimeoutIs(o, 500); }},
        Accepted{"NoWholePart", {"--timeout=.25"}, [](auto& o) { TimeoutIs(o, 250); }},
        Accepted{"NoFraction", {"--timeout=5."}, [](auto& o) { TimeoutIs(o, 5000); }},
        Accepted{
            "BelowAMillisecondRoundsUp", {"--timeout=0.0001"}, [](auto& o) { TimeoutIs(o, 1); }},
        Accepted{"PartOfAMillisecondRoundsUp",
                 {"--timeout=1.0005"},
                 [](auto& o) { TimeoutIs(o, 1001); }},
        Accepted{"TrailingZerosBelowAMillisecond",
                 {"--timeout=2.0010000"},
                 [](auto& o) { TimeoutIs(o, 2001); }},
        Accepted{"TheLongestATimerCounts",
                 {"--timeout=2147483.647"},
                 [](auto& o) { TimeoutIs(o, 2147483647); }},
        Accepted{"WidthAndHeightJustAbove180",
                 {"--width=181", "--height", "181"},
                 [](auto& o) { EXPECT_EQ(std::pair(o.Width, o.Height), std::pair(181, 181)); }},
        Accepted{"WidthAndHeightAtTheLargestWindowSide",
                 {"--width=32767", "--height=32767"},
                 [](auto& o) { EXPECT_EQ(std::pair(o.Width, o.Height), std::pair(32767, 32767)); }},
        Accepted{"PositionAtItsSmallest",
                 {"--position=-32768,-32768"},
                 [](auto& o) { PositionIs(o, -32768, -32768); }},
        Accepted{"PositionAtItsLargest",
                 {"--position=32767,32767"},
                 [](auto& o) { PositionIs(o, 32767, 32767); }},
        Accepted{"SelectTheFirst",
                 {"--select=0"},
                 [](auto& o) { EXPECT_EQ(o.Select, std::vector<int>{0}); }},
        Accepted{"SelectTheLargestPosition",
                 {"--select=2147483647"},
                 [](auto& o) { EXPECT_EQ(o.Select, std::vector<int>{2147483647}); }},
        Accepted{"SelectRepeatedInTheOrderGiven",
                 {"--select=3", "--select", "1", "--select=3"},
                 [](auto& o) { EXPECT_EQ(o.Select, (std::vector<int>{3, 1, 3})); }},
        Accepted{
            "MaxInputOfOneByte", {"--max-input=1"}, [](auto& o) { EXPECT_EQ(o.MaxInput, 1u); }},
        Accepted{"MaxInputAtItsLargest",
                 {"--max-input=1024G"},
                 [](auto& o) { EXPECT_EQ(o.MaxInput, size_t{1} << 40); }},
        Accepted{"MaxInputAtItsLargestInBytes",
                 {"--max-input=1099511627776"},
                 [](auto& o) { EXPECT_EQ(o.MaxInput, size_t{1} << 40); }},
        Accepted{"SelectTextKeepsItsBytes",
                 {"--select-text", "-x caf\xe9\r"},
                 [](auto& o) { EXPECT_EQ(o.SelectText, Texts{"-x caf\xe9\r"}); }},
        Accepted{"SelectTextMayBeEmpty",
                 {"--select-text="},
                 [](auto& o) { EXPECT_EQ(o.SelectText, Texts{""}); }},
        Accepted{"SelectTextRepeated",
                 {"--select-text=b", "--select-text", "a"},
                 [](auto& o) { EXPECT_EQ(o.SelectText, (Texts{"b", "a"})); }},
        Accepted{"NoSelectTextByDefault",
                 {},
                 [](auto& o) {
                     // With no arguments at all, nothing is preselected.
                     EXPECT_TRUE(o.SelectText.empty());
                     // The alternatives are joined into one expectation, so a failure tells that
                     // one of these switches is on without saying which.
                     EXPECT_FALSE(o.SelectOne || o.ExitZero || o.AcceptTyped ||
                                  o.TimeoutAccepts || o.Format);
                 }},
        Accepted{"SelectOneAndExitZeroWaitForTheEnd",
                 {"--select-1", "--exit-0"},
                 [](auto& o) { EXPECT_TRUE(o.SelectOne && o.ExitZero && o.WaitsForTheEnd()); }},
        Accepted{"AcceptTypedShowsTheFilterLine",
                 {"--accept-typed"},
                 [](auto& o) { EXPECT_TRUE(o.AcceptTyped && o.ShowFilter); }},
        Accepted{"TimeoutAcceptsWithATimeout",
                 {"--timeout-accepts", "--timeout=1"},
                 [](auto& o) { EXPECT_TRUE(o.TimeoutAccepts); }},
        Accepted{"FormatTakesItsFields",
                 {"--format={n}\\t{s}"},
                 [](auto& o) { EXPECT_EQ(Written(o, "pear", 4, "pe"), "5\tpear\n"); }},
        Accepted{"FormatEveryFieldAndEscape",
                 {"--format=[{i}]\\{{q}\\}\\n{s}\\\\{n}"},
                 [](auto& o) { EXPECT_EQ(Written(o, "a b", 0, "q"), "[0]{q}\na b\\1\n"); }},
        Accepted{"FormatOfTheTypedText",
                 {"--format={i}:{n}:{s}:{q}"},
                 [](auto& o) { EXPECT_EQ(Written(o, "typed", -1, "typed"), "-1:0:typed:typed\n"); }},
        Accepted{"ColumnsAndTheirFields",
                 {"--column=Name", "--column", "Size", "--with-fields=2,3", "--match-fields=2",
                  "--delimiter=\xe2\x94\x82"},
                 [](auto& o) {
                     // Repeated --column options add up in the order given, from the = form and
                     // the separate argument alike.
                     EXPECT_EQ(o.Columns, (Texts{"Name", "Size"}));
                     // The field lists are kept as the text given, although the parsing has
                     // already refused malformed ones such as 0 or an empty list.
                     EXPECT_EQ(o.WithFields, "2,3");
                     EXPECT_EQ(o.MatchFields, "2");
                     // The three bytes are one character in UTF-8: E2 gives the bits 2, 94 gives
                     // 14 and 82 gives 02 (all hexadecimal), which join to 0x2502. The delimiter
                     // is thus compared as a code point, not as bytes.
                     EXPECT_EQ(o.Delimiter, 0x2502);
                 }},
        Accepted{"DelimiterTabSpelledOut", {"--delimiter=\\t"},
                 [](auto& o) { EXPECT_EQ(o.Delimiter, '\t'); }},
        Accepted{"PrintFieldOfItemsNotOfTheTypedText",
                 {"--print-field=2", "--format={s}|{q}"},
                 [](auto& o) {
                     // With no --delimiter the fields are split at tabs, so field 2 of this item
                     // is Bob. The choice of field changes what {s} writes; {q} stays the query.
                     EXPECT_EQ(Written(o, "1\tBob\tstaff", 0, "b"), "Bob|b\n");
                     // Position -1 marks typed text, which is written whole even though it
                     // contains a tab and would have a second field.
                     EXPECT_EQ(Written(o, "typed\there", -1, "typed\there"),
                               "typed\there|typed\there\n");
                     // An item without the field gives an empty {s}, not an error and not the
                     // whole item; with an empty query only the bar from the format is left.
                     EXPECT_EQ(Written(o, "no tab", 0, ""), "|\n") << "a missing field";
                 }},
        Accepted{"PrintColumnAllAsZenitySpellsIt",
                 {"--print-field=2", "--print-column=ALL"},
                 [](auto& o) { EXPECT_EQ(Written(o, "1\tBob", 0, ""), "1\tBob\n"); }},
        Accepted{"PrintIndexIsTheFormatOfThePosition",
                 {"--print-index"},
                 [](auto& o) { EXPECT_EQ(Written(o, "pear", 4, ""), "4\n"); }},
        Accepted{"TextWithoutFormat",
                 {},
                 [](auto& o) { EXPECT_EQ(Written(o, "pear", 4, ""), "pear\n"); }},
        Accepted{"DoubleClickSwitchStillAccepted", {"--double-click-accepts"}, [](auto&) {}},
        Accepted{"ButtonsNoneAloneAccepted",
                 {"--buttons=none"},
                 [](auto& o) { EXPECT_EQ(o.Buttons, bpNone); }},
        Accepted{"MatchWordsByDefault", {}, [](auto& o) { EXPECT_EQ(o.Match, TMatchOptions{}); }},
        Accepted{"MatchExactSmartCaseIgnoreAccents",
                 {"--match", "exact", "--smart-case", "--ignore-accents"},
                 [](auto& o) {
                     // Both flags are true, so this row shows that the two switches arrive, not
                     // which member each one sets.
                     EXPECT_EQ(o.Match, (TMatchOptions{mmExact, true, true}));
                 }},
        Accepted{"MatchRegex", {"--match=regex"},
                 [](auto& o) { EXPECT_EQ(o.Match.Mode, mmRegex); }},
        Accepted{"ShortNull", {"-0"}, [](auto& o) { EXPECT_TRUE(o.NulSeparated); }},
        Accepted{"ShortHelp", {"-h"}, [](auto& o) { EXPECT_TRUE(o.Help); }},
        Accepted{"ShortFormsAmongLongOnes",
                 {"--sort", "-0", "--caption", "-h"},
                 [](auto& o) {
                     // The -0 stands between two long options and still counts, while --caption
                     // takes the argument after it unseen, so the -h never reaches the parsing as
                     // an option.
                     EXPECT_TRUE(o.Sort && o.NulSeparated);
                     EXPECT_EQ(o.Caption, "-h"); // a value, though it looks like an option
                     EXPECT_FALSE(o.Help);
                 }},
        Accepted{"ShortFormAsAValue",
                 {"--title", "-0"},
                 [](auto& o) {
                     // An option that needs a value takes the next argument whatever it looks
                     // like.
                     EXPECT_EQ(o.Title, AnsiString("-0"));
                     EXPECT_FALSE(o.NulSeparated);
                 }},
        Accepted{"ShortFormAsAnItem",
                 {"--", "-0"},
                 [](auto& o) {
                     // After -- each argument is an item, so -0 lands in the list and leaves the
                     // separator alone.
                     EXPECT_EQ(o.ArgItems, std::vector<AnsiString>{"-0"});
                     EXPECT_FALSE(o.NulSeparated);
                 }}),
    [](const auto& row) { return std::string(row.param.Name); });

// One refused command line and the exact message for it. Name follows the same rules as in
// Accepted.
struct Refused {
    const char* Name;
    std::vector<std::string> Args;
    const char* Message; // the whole line, without the program's name
};

// Chosen by the row's type, as the overload for Accepted is; without it a failure would show raw
// bytes.
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.Name;
}

// The counterpart of OptionsAccepted, for rows that carry a message instead of a check.
class OptionsRefused : public ::testing::TestWithParam<Refused> {};

// Passes only if EUsage is thrown with exactly this text. An exception of another type goes past
// the handler and fails the row as well.
TEST_P(OptionsRefused, WithTheirReason) {
    try {
        Parse(GetParam().Args);
        // Reached only when Parse returned, so a command line accepted by mistake cannot pass
        // silently.
        FAIL() << "accepted";
    } catch (const EUsage& e) {
        // Compares the characters, not the pointers, and byte for byte, so rows with bytes that
        // are not UTF-8 also check that the message repeats them unchanged.
        EXPECT_STREQ(e.what(), GetParam().Message);
    }
}

// The argument must be a string literal, since it is joined to its neighbours at compile time; the
// result is a literal too, and Message can point to it for the whole run. The largest value is
// 2147483647 ms, the top of a 32-bit signed integer, written in seconds.
#define CHSL_BAD_TIMEOUT(v)                                                                        \
    "--timeout=" v ": must be a number of seconds greater than 0, such as 10 or 0.5 (at most "     \
    "2147483.647)"

// Takes the option with its value, as two options share the text. The message spells it with =
// even when the value came as a separate argument, as in the Height180 row.
#define CHSL_BAD_SIDE(arg) arg ": must be an integer greater than 180 (and at most 32767)"

// Covers the words as well as the pair, so one text answers a bad word, a bad number and a number
// out of range. The bounds are those of a 16-bit signed integer.
#define CHSL_BAD_POSITION(v)                                                                       \
    "--position=" v ": expected center, default or X,Y with integers from -32768 to 32767"

// The same limit is tried in three units: 1024G equals 1048576M and 1099511627776 bytes, so 1025G,
// 1048577M and 1099511627777 are each one unit over.
#define CHSL_BAD_SIZE(v)                                                                           \
    "--max-input=" v ": must be a number of bytes from 1 to 1024G (K, M and G stand for KiB, MiB " \
    "and GiB)"

// Many rows are one step beyond a row accepted above: 180 against 181, 32768 against 32767,
// 2147483.648 against 2147483.647. The timeout with twenty nines does not fit in 64 bits either,
// so it has to be refused without wrapping round. The bytes C0 AF are a two-byte spelling of the
// slash, which UTF-8 forbids. PrintFieldAndPrintIndex passes --print-column but expects
// --print-field in the message, as both spell one option. Changing any wording in the parser means
// changing it here.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsRefused,
    ::testing::Values(
        Refused{"MatchNameKeepsItsCase",
                {"--match=Words"},
                "--match=Words: expected words, fuzzy, exact, glob or regex"},
        Refused{
            "MatchEmpty", {"--match="}, "--match=: expected words, fuzzy, exact, glob or regex"},
        Refused{"TimeoutZero", {"--timeout=0"}, CHSL_BAD_TIMEOUT("0")},
        Refused{"TimeoutZeroWithDecimals", {"--timeout=0.000"}, CHSL_BAD_TIMEOUT("0.000")},
        Refused{"TimeoutEmpty", {"--timeout="}, CHSL_BAD_TIMEOUT("")},
        Refused{"TimeoutOnlyAPoint", {"--timeout=."}, CHSL_BAD_TIMEOUT(".")},
        Refused{"TimeoutNegative", {"--timeout=-1"}, CHSL_BAD_TIMEOUT("-1")},
        Refused{"TimeoutExponent", {"--timeout=1e3"}, CHSL_BAD_TIMEOUT("1e3")},
        Refused{"TimeoutInfinite", {"--timeout=inf"}, CHSL_BAD_TIMEOUT("inf")},
        Refused{"TimeoutHex", {"--timeout=0x10"}, CHSL_BAD_TIMEOUT("0x10")},
        Refused{"TimeoutTwoPoints", {"--timeout=1.2.3"}, CHSL_BAD_TIMEOUT("1.2.3")},
        Refused{"TimeoutSpace", {"--timeout= 1"}, CHSL_BAD_TIMEOUT(" 1")},
        Refused{"TimeoutAMillisecondTooLong",
                {"--timeout=2147483.648"},
                CHSL_BAD_TIMEOUT("2147483.648")},
        Refused{"TimeoutManyDigits",
                {"--timeout=99999999999999999999"},
                CHSL_BAD_TIMEOUT("99999999999999999999")},
        Refused{"Width180", {"--width=180"}, CHSL_BAD_SIDE("--width=180")},
        Refused{"Height180", {"--height", "180"}, CHSL_BAD_SIDE("--height=180")},
        Refused{
            "WidthAboveTheLargestWindowSide", {"--width=32768"}, CHSL_BAD_SIDE("--width=32768")},
        Refused{
            "HeightAboveTheLargestWindowSide", {"--height=32768"}, CHSL_BAD_SIDE("--height=32768")},
        Refused{
            "PositionXBelowItsSmallest", {"--position=-32769,0"}, CHSL_BAD_POSITION("-32769,0")},
        Refused{"PositionYAboveItsLargest", {"--position=0,32768"}, CHSL_BAD_POSITION("0,32768")},
        Refused{"SelectBelowTheFirst",
                {"--select=-1"},
                "--select=-1: must be an item's position, an integer from 0"},
        Refused{"SelectBeyondTheLargestPosition",
                {"--select=2147483648"},
                "--select=2147483648: must be an item's position, an integer from 0"},
        Refused{"MaxInputAGiBOver", {"--max-input=1025G"}, CHSL_BAD_SIZE("1025G")},
        Refused{"MaxInputAMiBOver", {"--max-input=1048577M"}, CHSL_BAD_SIZE("1048577M")},
        Refused{"MaxInputAByteOver", {"--max-input=1099511627777"}, CHSL_BAD_SIZE("1099511627777")},
        Refused{"TimeoutWithoutValue", {"--timeout"}, "option --timeout needs a value"},
        Refused{"SelectTextWithoutValue", {"--select-text"}, "option --select-text needs a value"},
        Refused{"SelectAndSelectText",
                {"--select-text=a", "--select=0"},
                "--select and --select-text name the item to start on: give one of them"},
        Refused{"SelectOneTakesNoValue", {"--select-1=yes"}, "option --select-1 takes no value"},
        Refused{"TimeoutAcceptsWithoutTimeout",
                {"--timeout-accepts"},
                "--timeout-accepts needs a --timeout"},
        Refused{"AcceptTypedModeless",
                {"--accept-typed", "--modeless"},
                "--accept-typed needs a modal choice: --modeless writes only the items "
                "double-clicked"},
        Refused{"DelimiterOfTwoCharacters",
                {"--delimiter=ab"},
                "--delimiter=ab: must be one character (\\t for a tab)"},
        Refused{"DelimiterNotUtf8",
                {"--delimiter=\xff"},
                "--delimiter=\xff: must be one character (\\t for a tab)"},
        Refused{"DelimiterOverlong",
                {"--delimiter=\xc0\xaf"},
                "--delimiter=\xc0\xaf: must be one character (\\t for a tab)"},
        Refused{"WithFieldsZero",
                {"--with-fields=0"},
                "--with-fields=0: expected fields from 1 separated by commas, such as 2,3 or "
                "1,3-5"},
        Refused{"MatchFieldsEmpty",
                {"--match-fields="},
                "--match-fields=: expected fields from 1 separated by commas, such as 2,3 or "
                "1,3-5"},
        Refused{"PrintFieldZero",
                {"--print-field=0"},
                "--print-field=0: must be a field from 1 to 4096, or all"},
        Refused{"PrintFieldAndPrintIndex",
                {"--print-column=2", "--print-index"},
                "--print-index and --print-field both say what is written: give one of them"},
        Refused{"PrintIndexAndFormat",
                {"--print-index", "--format={s}"},
                "--print-index and --format both say what is written: give one of them"},
        Refused{"FormatEmpty",
                {"--format="},
                "--format=: must not be empty (fields: {s}, {i}, {n}, {q})"},
        Refused{"FormatUnknownField",
                {"--format={s} {x}"},
                "--format={s} {x}: unknown field {x} (fields: {s}, {i}, {n}, {q})"},
        Refused{"FormatFieldNotClosed",
                {"--format={s"},
                "--format={s: a { without its } (\\{ stands for a brace)"},
        Refused{"FormatLoneClosingBrace",
                {"--format=s}"},
                "--format=s}: a } without its { (\\} stands for a brace)"},
        Refused{"FormatUnknownEscape",
                {"--format=\\x{s}"},
                "--format=\\x{s}: unknown escape \\x (escapes: \\t, \\n, \\\\, \\{, \\})"},
        Refused{"FormatBackslashAtTheEnd",
                {"--format={s}\\"},
                "--format={s}\\: a \\ at the end (\\\\ stands for a backslash)"},
        Refused{"DoubleClickSwitchTakesNoValue",
                {"--double-click-accepts=no"},
                "option --double-click-accepts takes no value"},
        Refused{"UnknownShortForm",
                {"-x"},
                "unexpected argument '-x' (items given as arguments go after --)"},
        Refused{"ShortFormsNotJoined",
                {"-0h"},
                "unexpected argument '-0h' (items given as arguments go after --)"},
        Refused{"ShortFormTakesNoValue",
                {"-0=1"},
                "unexpected argument '-0=1' (items given as "
                "arguments go after --)"},
        Refused{"UnknownLongForm", {"--nul"}, "unknown option --nul (see --help)"}),
    [](const auto& row) { return std::string(row.param.Name); });

// The options as --help lists them: "  -S, --name=VALUE" at the start of a line.
struct HelpEntry {
    // Short keeps its dash, as in -0, and Name has lost its two, as in null. An empty Short or
    // Value means that the line shows none.
    std::string Short, Name, Value;
};

// The entry a line of --help begins, if it begins one. (Hand-made: std::regex trips GCC 12's
// uninitialised-use warning in the sanitizer build.)
std::optional<HelpEntry> EntryOf(const std::string& line) {
    // Headings and blank lines fall out here; the lines that go on with an entry's text also begin
    // with spaces and are told apart further down.
    if (!line.starts_with("  ")) return std::nullopt;
    HelpEntry e;
    // The position just after the two leading spaces; it moves right as the parts of the line are
    // recognised.
    size_t at = 2;
    // In "  -0, --null" the dash is at 2, the 0 at 3 and the comma and space at 4 and 5. The size
    // is tested first so that these positions exist, and a second dash at 3 means a long form that
    // starts here.
    if (line.size() > at + 4 && line[at] == '-' && line[at + 1] != '-' &&
        line.compare(at + 2, 2, ", ") == 0) {
        // Two characters, the dash and the letter or digit; skipping four leaves the position on
        // the long form.
        e.Short = line.substr(at, 2);
        at += 4;
    }
    // Skips the padding of a long form that is lined up under those with a short one, as in "
    // --max-input", where the position goes from 2 to 6.
    at = line.find_first_not_of(' ', at);
    // The test for npos has to come first, because compare throws for a position beyond the end,
    // and the size is checked before the letter is read. A wrapped line of text fails at the
    // dashes. One that happened to begin with an option's name would be taken for an entry, so the
    // help text must not wrap that way.
    if (at == std::string::npos || line.compare(at, 2, "--") != 0 || at + 2 >= line.size() ||
        line[at + 2] < 'a' || line[at + 2] > 'z')
        return std::nullopt;
    at += 2;
    // The set includes digits and the dash for names such as select-1. A name that runs to the end
    // of the line gives npos, which min turns into the line's length.
    const size_t end =
        std::min(line.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-", at), line.size());
    e.Name = line.substr(at, end - at);
    // In "  --buttons=bottom|right|none" the name ends at 11, where the = stands, and the value
    // runs from 12 to the end of the line; with text after it, it ends at the first space.
    if (end < line.size() && line[end] == '=') {
        const size_t value = end + 1;
        e.Value = line.substr(value, std::min(line.find(' ', value), line.size()) - value);
    }
    return e;
}

// Reads the whole help text, not just the part under the options' heading, and keeps the order of
// the lines. The layout test below counts the entries under the heading and expects the same
// number, so a line elsewhere that looked like an entry would show there.
std::vector<HelpEntry> HelpEntries() {
    std::vector<HelpEntry> found;
    std::istringstream lines(HelpText());
    for (std::string line; std::getline(lines, line);)
        if (std::optional<HelpEntry> e = EntryOf(line)) found.push_back(*e);
    return found;
}

// What --help shows is what the parsing does: an option shown with a value needs one, any
// other takes none, and a short form stands for its long form.
TEST(OptionsHelp, ShowsAValueExactlyForTheOptionsThatTakeOne) {
    // The usage error of a command line, or "accepted".
    const auto outcome = [](const std::vector<std::string>& args) -> std::string {
        // The message is copied into the returned string before the exception goes.
        try {
            Parse(args);
            return "accepted";
        } catch (const EUsage& error) {
            return error.what();
        }
    };
    const std::vector<HelpEntry> entries = HelpEntries();
    // Keeps the loop from passing with nothing to check, should the layout change so that EntryOf
    // no longer recognises the lines.
    ASSERT_GE(entries.size(), 20u);
    int valued = 0, shorts = 0;
    for (const HelpEntry& e : entries) {
        // The messages below come from a loop, so the option's name is added to each failure.
        SCOPED_TRACE("--" + e.Name);
        const std::string needsValue = "option --" + e.Name + " needs a value";
        // A switch is tried with a value and an option that takes one without; both attempts must
        // be refused, which also proves that the parser knows each name shown, since an unknown
        // one gives a different message.
        if (e.Value.empty()) {
            EXPECT_EQ(outcome({"--" + e.Name + "=x"}), "option --" + e.Name + " takes no value");
        } else {
            EXPECT_EQ(outcome({"--" + e.Name}), needsValue);
            ++valued;
        }
        if (e.Short.empty()) continue;
        // A short form of a switch must parse on its own, as -0 and -h do. One that takes a value
        // must complain under the long name, which shows that the two are the same option.
        EXPECT_EQ(outcome({e.Short}), e.Value.empty() ? "accepted" : needsValue);
        ++shorts;
    }
    // Minimums again, so that both branches and the short forms are known to have been exercised.
    EXPECT_GE(valued, 10);
    EXPECT_GE(shorts, 2);
}

// Every line fits in 90 columns; between the heading and the blank line after the options,
// each line is an option's entry or goes on with its text in the text column.
TEST(OptionsHelp, LinesFitTheWidthAndContinueInTheTextColumn) {
    // The column is where the text starts in "  --caption=TEXT          window": 2 spaces, 14
    // characters and 10 spaces make 26.
    const std::string textColumn(26, ' ');
    std::istringstream lines(HelpText());
    bool inOptions = false;
    int entries = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counts bytes, which equal columns as long as the help text is plain ASCII.
        EXPECT_LE(line.size(), 90u) << line;
        // The order of the steps matters: the blank line ends the section before it could be
        // judged as a continuation, and the heading is looked for last, so that it is not judged
        // itself.
        if (inOptions && line.empty()) inOptions = false;
        if (inOptions && EntryOf(line)) {
            ++entries;
        } else if (inOptions) {
            // Position 26 is read only once 26 spaces are known to be there; on a line of exactly
            // that length it is the string's closing null. A further space would mean text that
            // starts too far right.
            EXPECT_TRUE(line.starts_with(textColumn) && line[26] != ' ') << line;
        }
        if (line == "Options (default in brackets):") inOptions = true;
    }
    // Also fails if the heading's wording changes, as the section is then never entered and the
    // count stays 0.
    EXPECT_EQ(entries, static_cast<int>(HelpEntries().size()));
}

// A piece of the help text to be found unchanged. A leading \n in Text ties the piece to the start
// of a line, and a trailing one to its end.
struct HelpExcerpt {
    const char* Name;
    const char* Text; // found in --help as it stands
};

// Shows the row by name, as for the other two tables.
void PrintTo(const HelpExcerpt& c, std::ostream* os) {
    *os << c.Name;
}

class OptionsHelpLayout : public ::testing::TestWithParam<HelpExcerpt> {};

// Searches the text as a whole, so a piece may span several lines; on failure the full help is
// printed for comparison.
TEST_P(OptionsHelpLayout, AsTheTableSays) {
    EXPECT_NE(HelpText().find(GetParam().Text), std::string::npos) << HelpText();
}

// The rows pin down how an entry is laid out. The option column has 24 characters, followed by a
// gap of at least two: "  --double-click-accepts" fills it exactly and its text follows at 26,
// while "  --buttons=bottom|right|none" has 29, so its text starts on the next line. A default in
// brackets is not broken across lines, and text may follow it. Any rewording of these options has
// to be made here too.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsHelpLayout,
    ::testing::Values(
        HelpExcerpt{"FirstEntryAfterTheHeading",
                    "Options (default in brackets):\n"
                    "  --caption=TEXT          window caption [empty]\n"},
        HelpExcerpt{"WrappedIntoTheTextColumn",
                    "\n  --multi                 several items may be selected; all selected "
                    "items are written,\n                          in the order shown, or the "
                    "current item when none is [one item]\n"},
        HelpExcerpt{"WideColumnOnALineOfItsOwn",
                    "\n  --buttons=bottom|right|none\n                          where the OK "
                    "and Cancel buttons stand;"},
        HelpExcerpt{"NarrowestGap", "\n  --double-click-accepts  kept for older scripts"},
        HelpExcerpt{"DefaultKeptOnOneLine", "\n                          [no filter line]\n"},
        HelpExcerpt{"ShortForm",
                    "\n  -0, --null              items are NUL-separated on input and output "
                    "[newline]\n"},
        HelpExcerpt{"LongFormLinedUpUnderTheShortFormsLongOne",
                    "\n      --max-input=SIZE    refuse more than SIZE bytes of input in all;"},
        HelpExcerpt{"NoteAfterTheDefault",
                    "or G for KiB, MiB or GiB [1G]. One item over 256M, or more than\n"
                    "                          8388608 items, is refused whatever SIZE is\n"},
        HelpExcerpt{"NoDefault", "\n  -h, --help              show this help and exit\n"
                                 "      --version           show the version and exit\n\n"
                                 "Exit status: "}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
