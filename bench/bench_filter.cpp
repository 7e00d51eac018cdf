// Filtering a million items by the words typed so far: one keystroke that narrows the query
// (scanning only the last result) and changes that need a scan of every item (the first
// letter, a deleted letter, a pasted text). The items are the lines that
// bench/chslpick_bench.sh feeds to chslpick, made the same way.
//
// Grow/ and Other/ run the list box's filter in words mode (TMatchFilter, Unicode case
// folding); Classic/ the same keys with TRowFilter (ASCII folding only), for the cost of the
// folding in the same run; Accents/ words mode with accents ignored; Unicode/ words mode on
// lines holding accented, Greek and Cyrillic words; 8M/ eight million of the plain lines;
// Fuzzy/ the ranked fuzzy mode (one key to the list scored and ordered best first), Glob/ and
// Regex/ a pasted pattern (every item looked at).

#include "rtl/MatchFilter.h"
#include "rtl/RowFilter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

const char* const kPlainWords[] = {"alpha", "share", "doc",    "lib",  "usr",
                                   "local", "cache", "config", "data", "src"};
// Half of them beyond ASCII: a list of names in several languages.
const char* const kUnicodeWords[] = {"alpha",
                                     "share",
                                     "doc",
                                     "\xc3\x89"
                                     "cole",
                                     "Stra\xc3\x9f"
                                     "e",
                                     "local",
                                     "\xce\xa3\xce\x9f\xce\xa6\xce\x99\xce\x91",
                                     "config",
                                     "\xd0\xb4\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5",
                                     "caf\xc3\xa9"};

const TStringList& Items(int count, const char* const (&words)[10]) {
    static std::map<std::pair<int, const void*>, TStringList*> made;
    TStringList*& l = made[{count, words}];
    if (l) return *l;
    l = new TStringList;
    l->Reserve(count);
    char line[128];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "/%s/%s/pkg-%d/file-%07d.txt", words[i % 10],
                      words[(i / 10) % 10], i % 977, i);
        l->Add(line);
    }
    return *l;
}

struct TKeystroke {
    const char* name;
    const char* from;
    const char* to;
};

// From the filter of `from` (made anew, untimed) to that of `to` (timed).
template <class Filter, class... Options>
void Keystroke(benchmark::State& state, const TStringList& items, const TKeystroke& k,
               const Options&... options) {
    Filter filter;
    for (auto _ : state) {
        state.PauseTiming();
        filter = Filter();
        filter.Apply(items, k.from, options...);
        state.ResumeTiming();
        filter.Apply(items, k.to, options...);
        benchmark::DoNotOptimize(filter.Count());
    }
    state.counters["shown"] = filter.Count();
    state.counters["scanned"] = filter.LastScanned();
}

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

// Keys of the Unicode lines: accented capitals typed in lower case, Greek and Cyrillic.
const TKeystroke kUnicodeKeystrokes[] = {
    {"Grow/e_to_ec", "\xc3\xa9",
     "\xc3\xa9"
     "c"},
    {"Grow/sigma_to_sigma_omicron", "\xcf\x83", "\xcf\x83\xce\xbf"},
    {"Grow/l_to_lo", "l", "lo"},
    {"Other/first_letter_de", "", "\xd0\x94"},
    {"Other/pasted_strasse_pkg-42", "",
     "stra\xc3\x9f"
     "e pkg-42"},
};

// Fuzzy: "l" matches every item, so l_to_lo ranks the most rows of a growing query.
const TKeystroke kFuzzyKeystrokes[] = {
    {"Fuzzy/Grow/l_to_lo", "l", "lo"},
    {"Fuzzy/Grow/sh_to_shp", "sh", "shp"},
    {"Fuzzy/Grow/dcf_to_dcf7", "dcf", "dcf7"},
    {"Fuzzy/Grow/shr_pk_to_shr_pk9", "shr pk", "shr pk9"},
    {"Fuzzy/Other/first_letter_s", "", "s"},
    {"Fuzzy/Other/pasted_lcpkg42", "", "lcpkg42"},
    {"Fuzzy/Other/deleted_dcf7_to_dcf", "dcf7", "dcf"},
    {"Fuzzy/Other/pasted_usr_doc_txt", "", "usr doc txt"},
    {"Fuzzy/Other/pasted_no_match_zqz", "", "zqz"},
};

void Register(const std::string& name, std::function<void(benchmark::State&)> run, int reps) {
    benchmark::RegisterBenchmark(name.c_str(), std::move(run))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(20)
        ->Repetitions(reps)
        ->ReportAggregatesOnly(true);
}

constexpr int kMillion = 1'000'000;

const bool registered = [] {
    const TMatchOptions words{}, accents{mmWords, false, true};
    for (const TKeystroke& k : kKeystrokes) {
        Register(
            k.name,
            [k, words](benchmark::State& s) {
                Keystroke<TMatchFilter>(s, Items(kMillion, kPlainWords), k, words);
            },
            5);
        Register(
            std::string("Classic/") + k.name,
            [k](benchmark::State& s) { Keystroke<TRowFilter>(s, Items(kMillion, kPlainWords), k); },
            5);
        Register(
            std::string("Accents/") + k.name,
            [k, accents](benchmark::State& s) {
                Keystroke<TMatchFilter>(s, Items(kMillion, kPlainWords), k, accents);
            },
            5);
    }
    for (const TKeystroke& k : kUnicodeKeystrokes)
        Register(
            std::string("Unicode/") + k.name,
            [k, words](benchmark::State& s) {
                Keystroke<TMatchFilter>(s, Items(kMillion, kUnicodeWords), k, words);
            },
            5);
    const TMatchOptions fuzzy{mmFuzzy}, glob{mmGlob}, regex{mmRegex};
    for (const TKeystroke& k : kFuzzyKeystrokes)
        Register(
            k.name,
            [k, fuzzy](benchmark::State& s) {
                Keystroke<TMatchFilter>(s, Items(kMillion, kPlainWords), k, fuzzy);
            },
            5);
    static const TKeystroke kPatterns[] = {
        {"Glob/pasted_share*pkg-9?", "", "share*pkg-9?"},
        {"Regex/pasted_pkg-9[0-9]/file-0+1", "", "pkg-9[0-9]/file-0+1"}};
    for (const auto& [k, options] : {std::pair{kPatterns[0], glob}, std::pair{kPatterns[1], regex}})
        Register(
            k.name,
            [k, options](benchmark::State& s) {
                Keystroke<TMatchFilter>(s, Items(kMillion, kPlainWords), k, options);
            },
            5);
    for (const TKeystroke& k : kKeystrokes)
        if (std::string_view(k.name).starts_with("Grow/"))
            Register(
                std::string("8M/") + k.name,
                [k, words](benchmark::State& s) {
                    Keystroke<TMatchFilter>(s, Items(8 * kMillion, kPlainWords), k, words);
                },
                3);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
