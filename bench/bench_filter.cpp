// Filtering a million items by the words typed so far: one keystroke that narrows the query
// (scanning only the last result) and changes that need a scan of every item (the first
// letter, a deleted letter, a pasted text). The items are the lines that
// bench/chslpick_bench.sh feeds to chslpick, made the same way.

#include "rtl/RowFilter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kItems = 1'000'000;

const TStringList& Items() {
    static const TStringList* const list = [] {
        static const char* const kWords[] = {"alpha", "share", "doc",    "lib",  "usr",
                                             "local", "cache", "config", "data", "src"};
        auto* l = new TStringList;
        l->Reserve(kItems);
        char line[96];
        for (int i = 0; i < kItems; ++i) {
            std::snprintf(line, sizeof line, "/%s/%s/pkg-%d/file-%07d.txt", kWords[i % 10],
                          kWords[(i / 10) % 10], i % 977, i);
            l->Add(line);
        }
        return l;
    }();
    return *list;
}

// From the filter of `from` (made once, copied in untimed) to that of `to` (timed).
void BM_Keystroke(benchmark::State& state, const char* from, const char* to) {
    const TStringList& items = Items();
    TRowFilter before;
    before.Apply(items, from);
    TRowFilter filter;
    for (auto _ : state) {
        state.PauseTiming();
        filter = before;
        state.ResumeTiming();
        filter.Apply(items, to);
        benchmark::DoNotOptimize(filter.Count());
    }
    state.counters["shown"] = filter.Count();
    state.counters["scanned"] = filter.LastScanned();
}

struct TKeystroke {
    const char* name;
    const char* from;
    const char* to;
};

// Grow: a letter or word added to the query, scanning the last result only. Other: every
// item scanned.
const TKeystroke kKeystrokes[] = {
    {"Grow/l_to_lo", "l", "lo"}, // "l" keeps every item: the largest last result
    {"Grow/lo_to_loc", "lo", "loc"},
    {"Grow/file-00_to_file-001", "file-00", "file-001"},
    {"Grow/doc_to_doc_p", "doc", "doc p"},
    {"Grow/share_pkg-9_to_share_pkg-97", "share pkg-9", "share pkg-97"},
    {"Other/first_letter_s", "", "s"},
    {"Other/deleted_local_to_loca", "local", "loca"},
    {"Other/deleted_doc_p_to_doc", "doc p", "doc"},
    {"Other/pasted_share_pkg-42_txt", "", "share pkg-42 txt"},
    {"Other/pasted_no_match_zzz", "", "zzz"},
    {"Other/cleared", "share", ""},
};

const bool registered = [] {
    for (const TKeystroke& k : kKeystrokes)
        benchmark::RegisterBenchmark(k.name, BM_Keystroke, k.from, k.to)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(20)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
