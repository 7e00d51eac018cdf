// The lines of standard input that hold every word of a query, written to standard output in
// their order: the chooser's filter as a command, the work of `fzf --filter=QUERY`, so that
// bench/peers_bench.sh can time both the same way from outside. With --fuzzy the query matches
// fuzzily and the lines come best first, as fzf's. With --time it also writes how long each
// step took to standard error, in milliseconds:
//   read=… split=… filter=… write=… shown=N
//
//   bench_filter_lines [--time] [--fuzzy] QUERY < FILE

#include "rtl/ModeMatchers.h"
#include "rtl/RankedRows.h"
#include "rtl/RowFilter.h"
#include "rtl/Strings.h"
#include "rtl/SystemAllocator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point& start) {
    const Clock::time_point now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - start).count();
    start = now;
    return ms;
}

// All of fd, read in large blocks into memory straight from the system; false on an error.
bool ReadAll(int fd, TSystemBuffer& buffer) {
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        buffer.Reserve(static_cast<size_t>(st.st_size) + 1);
    constexpr size_t kBlock = size_t{1} << 20;
    for (;;) {
        if (buffer.Room() < kBlock / 2) buffer.Reserve(std::max(kBlock, buffer.Size()));
        const ssize_t n = read(fd, buffer.End(), buffer.Room());
        if (n == 0) return true;
        if (n < 0) return false;
        buffer.Added(static_cast<size_t>(n));
    }
}

// The shown rows' texts, a line each, in one write of large blocks.
template <class TFilter>
bool WriteRows(const TStringList& items, const TFilter& filter, std::FILE* out) {
    std::string block;
    block.reserve(size_t{1} << 20);
    for (int k = 0; k < filter.Count(); ++k) {
        block += items.StringView(filter.Row(k));
        block += '\n';
        if (block.size() >= (size_t{1} << 20) - 4096) {
            if (std::fwrite(block.data(), 1, block.size(), out) != block.size()) return false;
            block.clear();
        }
    }
    return std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0;
}

} // namespace

int main(int argc, char** argv) {
    bool timed = false, fuzzy = false;
    int arg = 1;
    for (; arg < argc - 1; ++arg) {
        if (std::strcmp(argv[arg], "--time") == 0)
            timed = true;
        else if (std::strcmp(argv[arg], "--fuzzy") == 0)
            fuzzy = true;
        else
            break;
    }
    if (arg != argc - 1) {
        std::fprintf(stderr, "usage: bench_filter_lines [--time] [--fuzzy] QUERY < FILE\n");
        return 2;
    }
    const std::string_view query = argv[arg];
    Clock::time_point at = Clock::now();
    TSystemBuffer buffer;
    if (!ReadAll(STDIN_FILENO, buffer)) {
        std::perror("bench_filter_lines: standard input");
        return 2;
    }
    const double readMs = MsSince(at);
    TStringList items;
    const std::string_view text(buffer.Data(), buffer.Size());
    items.AddSeparated(buffer.Release(), text, '\n', 0);
    const double splitMs = MsSince(at);
    TRowFilter filter;
    TRankedRows ranked;
    const TFuzzyMatcher matcher(query, {});
    if (fuzzy)
        ranked.Rank(items, matcher, false);
    else
        filter.Apply(items, query);
    const double filterMs = MsSince(at);
    if (!(fuzzy ? WriteRows(items, ranked, stdout) : WriteRows(items, filter, stdout))) {
        std::perror("bench_filter_lines: standard output");
        return 2;
    }
    const double writeMs = MsSince(at);
    if (timed)
        std::fprintf(stderr, "read=%.2f split=%.2f filter=%.2f write=%.2f shown=%d\n", readMs,
                     splitMs, filterMs, writeMs, fuzzy ? ranked.Count() : filter.Count());
    return 0;
}
