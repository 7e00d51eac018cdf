// Writing the choice to a pipe that is slower than the writer: a non-blocking pipe whose reader
// starts late still gets the whole choice, and a reader that goes away is the output's error.
#include "chslpick/ChoiceWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        if (pipe(fds) == 0) read = fds[0], write = fds[1];
        fcntl(write, F_SETFL, fcntl(write, F_GETFL) | O_NONBLOCK);
    }
    ~Pipe() {
        CloseRead();
        if (write >= 0) close(write);
    }
    void CloseRead() {
        if (read >= 0) close(read);
        read = -1;
    }
};

// Everything the descriptor gives until its end.
std::string ReadAll(int fd) {
    std::string all;
    char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        all.append(buf, static_cast<size_t>(n));
    return all;
}

// 4 MiB in items of 1 KiB: 64 times what a pipe holds.
std::string ItemText(int i) {
    return std::to_string(i) + std::string(1023 - std::to_string(i).size(), 'x');
}
constexpr int kItems = 4096;

TEST(ChoiceWriter, ANonBlockingPipeWithALateReaderGetsTheWholeChoice) {
    Pipe p;
    ASSERT_GE(p.read, 0);
    std::string expected;
    ChoiceWriter out(p.write, '\n');
    for (int i = 0; i < kItems; ++i) {
        out.AddText(ItemText(i));
        expected += ItemText(i) + '\n';
    }
    std::string got;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the writer fills the pipe
        got = ReadAll(p.read);
    });
    EXPECT_NO_THROW(out.Flush());
    close(p.write);
    p.write = -1;
    reader.join();
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}

TEST(ChoiceWriter, AReaderThatGoesAwayIsAnError) {
    const auto previous = std::signal(SIGPIPE, SIG_IGN); // as chslpick runs
    Pipe p;
    ASSERT_GE(p.read, 0);
    ChoiceWriter out(p.write, '\n');
    for (int i = 0; i < kItems; ++i)
        out.AddText(ItemText(i));
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the writer waits
        char buf[4096];
        (void)::read(p.read, buf, sizeof buf);
        p.CloseRead();
    });
    try {
        out.Flush();
        ADD_FAILURE() << "the whole choice was written without a reader";
    } catch (const EOutput& e) {
        EXPECT_STREQ(e.what(), "cannot write to standard output: Broken pipe");
    }
    reader.join();
    std::signal(SIGPIPE, previous);
}

// What a choice adds, by kind: the bytes that reach the reader are the pieces in order, each
// with its terminator, however the writes are cut.
struct PieceCase {
    const char* name;
    char terminator;
    std::vector<std::string> texts; // views of these, then copies of the same, then positions
    std::vector<long long> positions;
};
[[maybe_unused]] void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << c.name;
}
class ChoiceWriterPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ChoiceWriterPieces, ReachTheReaderByteForByte) {
    const PieceCase& c = GetParam();
    Pipe p;
    ASSERT_GE(p.read, 0);
    std::string expected;
    ChoiceWriter out(p.write, c.terminator);
    for (const std::string& t : c.texts) {
        out.AddView(t);
        expected += t + c.terminator;
    }
    for (const std::string& t : c.texts) {
        std::string gone = t; // AddText copies: the text may go at once
        out.AddText(gone);
        gone.assign(gone.size(), '?');
        expected += t + c.terminator;
    }
    for (const long long n : c.positions) {
        out.AddPosition(n);
        expected += std::to_string(n) + c.terminator;
    }
    std::string got;
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        got = ReadAll(p.read);
    });
    EXPECT_NO_THROW(out.Flush());
    out.Flush(); // nothing left: writes nothing again
    close(p.write);
    p.write = -1;
    reader.join();
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChoiceWriterPieces,
    ::testing::Values(PieceCase{"OneLargeItem", '\n', {std::string(48 << 20, 'L')}, {}},
                      PieceCase{"SeveralLargeItemsNulTerminated",
                                '\0',
                                {std::string(5 << 20, 'a'), std::string(7 << 20, 'b') + '\n',
                                 std::string(3 << 20, 'c')},
                                {}},
                      PieceCase{"EmptyTextsAndPositions", '\n', {"", "x", ""}, {0, 12, -1}},
                      // More pieces than one gathered write takes.
                      PieceCase{"ThousandsOfSmallItems", '\n',
                                std::vector<std::string>(3000, "item"),
                                std::vector<long long>(3000, 7)}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
