// --preview's runner on a real chooser window with real keys and real commands: the pane shows
// the current item's output; the command of an item left is killed and its text never shown;
// slow, endless, failing and noisy commands show their state while the list goes on; items
// are data to the shell, never code.
#include "chslpick/PreviewCommand.h"
#include "chslpick/PreviewRunner.h"
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/TempDir.h"
#include "support/Windows.h"

#include <QElapsedTimer>
#include <QTest>

#include <sys/stat.h>

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(5);
    return done();
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A shown chooser window of items, previewed by command.
struct Previewed : ChooserHost {
    Previewed(const std::vector<AnsiString>& items, const std::string& command)
        : ChooserHost(items), runner(*chooser, command) {
        chooser->SetPreviewPosition(ppRight);
        chooser->SetWidth(500);
        form = &Shown();
    }
    std::string Text() const { return chooser->PreviewText(); }
    bool Shows(const std::string& text, int ms = 5000) const {
        return WaitFor([&] { return Text() == text; }, ms);
    }
    void Down() { QTest::keyClick(WindowOf(*form), Qt::Key_Down); }
    PreviewRunner runner;
    TSelectForm* form = nullptr;
};

// Items get the data 1000, 1001, ... (ChooserHost): {i} is that data, the input position.
TEST(PreviewRunner, ShowsTheCurrentItemsOutputAndFollowsTheMoves) {
    Previewed p({"one", "two", "three"}, "echo item {} at {i} number {n}");
    EXPECT_TRUE(p.Shows("item one at 1000 number 1001\n")) << p.Text();
    p.Down();
    EXPECT_TRUE(p.Shows("item two at 1001 number 1002\n")) << p.Text();
}

TEST(PreviewRunner, ACommandLeftBehindIsKilledAndItsTextNeverShown) {
    TempDir dir;
    // The first item's command is slow and would leave a mark when it ends; the others answer
    // at once.
    const std::string cmd = "case {} in slow) sleep 2; touch " + dir / "slow-ended" +
                            "; echo SLOW;; *) echo fast {};; esac";
    Previewed p({"slow", "quick"}, cmd);
    QTest::qWait(150); // the slow command has started
    p.Down();
    EXPECT_TRUE(p.Shows("fast quick\n"));
    // The whole time the slow command would have taken: its text never comes, nor its mark.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2500) {
        ASSERT_EQ(p.Text().find("SLOW"), std::string::npos) << "an item left shows";
        QTest::qWait(20);
    }
    EXPECT_FALSE(Exists(dir / "slow-ended")) << "the command of the item left was killed";
}

TEST(PreviewRunner, ItsProcessGroupIsKilledWithIt) {
    TempDir dir;
    // A pipeline's other process is in the command's group: it goes too.
    const std::string cmd = "case {} in a) (sleep 1; touch " + dir / "child-lived" +
                            ") & echo started; wait;; *) echo b;; esac";
    Previewed p({"a", "b"}, cmd);
    EXPECT_TRUE(p.Shows("started\n\u2026 running")) << p.Text();
    p.Down();
    EXPECT_TRUE(p.Shows("b\n"));
    QTest::qWait(1500);
    EXPECT_FALSE(Exists(dir / "child-lived"));
}

struct StateRow {
    const char* name;
    const char* command;
    const char* shows; // what the pane shows (for a moment at least)
};

class PreviewState : public ::testing::TestWithParam<StateRow> {};

// What the pane says of a command that does not simply succeed; the list moves on meanwhile.
TEST_P(PreviewState, ShownWhileTheListMovesOn) {
    Previewed p({"x", "y"}, GetParam().command);
    EXPECT_TRUE(p.Shows(GetParam().shows)) << p.Text();
    p.Down();
    EXPECT_TRUE(WaitFor([&] { return p.form->SelectList->ItemIndex() == 1; }, 200))
        << "the list never waits for a command";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PreviewState,
    ::testing::Values(StateRow{"failing_shows_stderr_and_status", "echo out; echo oops >&2; exit 3",
                               "out\noops\n[exit status 3]"},
                      StateRow{"killed_by_a_signal", "kill -TERM $$", "[killed by signal 15]"},
                      StateRow{"endless_shows_what_it_wrote_so_far", "echo first; sleep 100",
                               "first\n\u2026 running"},
                      StateRow{"silent_and_slow_says_running", "sleep 100", "\u2026 running"},
                      StateRow{"command_not_found", "no-such-command-chsl",
                               "sh: 1: no-such-command-chsl: not found\n[exit status 127]"}),
    [](const auto& row) { return std::string(row.param.name); });

// Megabytes of output keep the cap and say that the rest was cut; the writer is stopped.
TEST(PreviewRunner, NoisyOutputIsCut) {
    Previewed p({"x"}, "yes 0123456789abcdef");
    ASSERT_TRUE(WaitFor([&] { return p.Text().find("(cut at") != std::string::npos; }))
        << p.Text().size();
    const std::string text = p.Text();
    EXPECT_EQ(text.find("0123456789abcdef\n"), 0u);
    EXPECT_LE(text.size(), kPreviewCap + 64);
    EXPECT_NE(text.find("\u2026 (cut at " + std::to_string(kPreviewCap >> 10) + " KiB)"),
              std::string::npos);
}

struct QuoteRow {
    const char* name;
    AnsiString item;
};

class PreviewQuoting : public ::testing::TestWithParam<QuoteRow> {};

// Hostile items reach the command as one argument, byte for byte, and nothing of them runs.
TEST_P(PreviewQuoting, TheItemIsDataNeverCode) {
    TempDir dir;
    const std::string cwd = "cd " + ShellQuote(dir.Path()) + " && ";
    Previewed p({GetParam().item}, cwd + "printf '[%s]' {} && printf '%s' {} > got");
    EXPECT_TRUE(p.Shows("[" + GetParam().item + "]")) << p.Text();
    EXPECT_EQ(Read(dir / "got"), GetParam().item);
    EXPECT_FALSE(Exists(dir / "x")) << "a command in the item ran";
}

INSTANTIATE_TEST_SUITE_P(Rows, PreviewQuoting,
                         ::testing::Values(QuoteRow{"command_substitution", "$(touch x)"},
                                           QuoteRow{"backquotes", "`touch x`"},
                                           QuoteRow{"single_quote", "it's"},
                                           QuoteRow{"quote_breaking_out", "'; touch x; '"},
                                           QuoteRow{"newline", "a\ntouch x"},
                                           QuoteRow{"semicolon_and_glob", "*; touch x"},
                                           QuoteRow{"leading_dash", "-n"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PreviewCommand, ExpandsTheFields) {
    EXPECT_EQ(PreviewCommandLine("cat {} # {i}/{n} {x}", "a b", 4), "cat 'a b' # 4/5 {x}");
    EXPECT_EQ(ShellQuote("it's"), "'it'\\''s'");
    EXPECT_EQ(ShellQuote(std::string("a\0b", 3)), "'ab'") << "no argument carries a NUL";
}

} // namespace
