// A terminal's output made fit for a window: the colour escapes as styled runs, every other
// escape and control character removed.
#include "controls/AnsiText.h"

#include <gtest/gtest.h>

namespace {

using chsl::controls::ParseAnsiText;
using chsl::controls::TTextRun;
using Runs = std::vector<TTextRun>;

// One input and what the parser must make of it. A run in the rows reads as start, length,
// foreground, background and bold, with -1 where no colour is set. Start and length count bytes of
// the cleaned text, not of the raw input.
struct SgrRow {
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
    // digits and underscores.
    const char* name;
    std::string raw;
    std::string text;
    // Text in the default style has no run: in "ok!" the reset before "!" ends the run after two
    // bytes, and nothing covers the third.
    Runs runs;
};

class AnsiText : public ::testing::TestWithParam<SgrRow> {};

TEST_P(AnsiText, TextAndRuns) {
    const auto styled = ParseAnsiText(GetParam().raw);
    EXPECT_EQ(styled.Text, GetParam().text);
    EXPECT_EQ(styled.Runs, GetParam().runs);
}

// A plain pointer, so a row that starts with it wraps it in std::string first: two character
// pointers cannot be added.
const char* const E = "\x1b";

// Codes 30-37 and 40-47 give colours 0-7, and 90-97 give 8-15. Extended colours set nothing, yet
// their arguments must be consumed: in 48;2;1;2;3;31 the 1 must not turn on bold, while 31 still
// gives colour 1. In the last row the run starts at 6 because the accented letter takes two bytes.
INSTANTIATE_TEST_SUITE_P(
    Sgr, AnsiText,
    ::testing::Values(
        SgrRow{"plain", "just text\n\tindented", "just text\n\tindented", {}},
        SgrRow{"foreground_30_to_37",
               std::string(E) + "[30ma" + E + "[37mb",
               "ab",
               {{0, 1, 0, -1, false}, {1, 1, 7, -1, false}}},
        SgrRow{"bright_90_to_97",
               std::string(E) + "[90ma" + E + "[97mb" + E + "[0m",
               "ab",
               {{0, 1, 8, -1, false}, {1, 1, 15, -1, false}}},
        SgrRow{"background_40_to_47",
               std::string(E) + "[40ma" + E + "[47mb",
               "ab",
               {{0, 1, -1, 0, false}, {1, 1, -1, 7, false}}},
        SgrRow{"bold_with_colour_in_one",
               std::string(E) + "[1;32mok" + E + "[0m!",
               "ok!",
               {{0, 2, 2, -1, true}}},
        SgrRow{"empty_parameters_reset",
               std::string(E) + "[31mr" + E + "[mp",
               "rp",
               {{0, 1, 1, -1, false}}},
        SgrRow{"bold_off_keeps_colour",
               std::string(E) + "[1;34mb" + E + "[22mn",
               "bn",
               {{0, 1, 4, -1, true}, {1, 1, 4, -1, false}}},
        SgrRow{"default_foreground_39",
               std::string(E) + "[31;44mx" + E + "[39my",
               "xy",
               {{0, 1, 1, 4, false}, {1, 1, -1, 4, false}}},
        SgrRow{"colour_256_skipped_with_its_arguments",
               std::string(E) + "[38;5;196;1mx",
               "x",
               {{0, 1, -1, -1, true}}},
        SgrRow{"true_colour_skipped",
               std::string(E) + "[48;2;1;2;3;31mx",
               "x",
               {{0, 1, 1, -1, false}}},
        SgrRow{"cursor_moves_and_clears_removed",
               std::string(E) + "[2J" + E + "[1;1H" + E + "[Ktext" + E + "[?25l",
               "text",
               {}},
        SgrRow{"title_string_removed", std::string(E) + "]0;window title\a" + "after", "after", {}},
        SgrRow{"string_ended_by_st_removed",
               std::string(E) + "]8;;http://x" + E + "\\link",
               "link",
               {}},
        SgrRow{"two_character_escape_removed", std::string(E) + "(Bok", "ok", {}},
        SgrRow{"cut_escape_at_the_end_removed", "ok" + std::string(E) + "[31", "ok", {}},
        SgrRow{"lone_escape_at_the_end", "ok" + std::string(E), "ok", {}},
        SgrRow{"control_bytes_removed_crlf_one_break", "a\rb\x07\x08\x7f\r\nc", "ab\nc", {}},
        SgrRow{"utf8_kept",
               "caf\xc3\xa9 " + std::string(E) + "[35m\xe2\x80\xa6",
               "caf\xc3\xa9 \xe2\x80\xa6",
               {{6, 3, 5, -1, false}}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
