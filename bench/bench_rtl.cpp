// Speed of the run-time library on file-list sized data: copying and sorting a million
// file names in a string list, and listing a directory of 100,000 files against plain
// readdir loops over the same directory.

#include "rtl/FindFile.h"
#include "rtl/Strings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kListSize = 1'000'000;
constexpr int kDirSize = 100'000;

// Names like "libqtxml-48213.so.6", 8 to 40 bytes, in random order; the same every run.
std::vector<AnsiString> FileNames(int n) {
    static const char* const kPrefixes[] = {"lib", "", "org.", "python3-", "x"};
    static const char* const kSuffixes[] = {".so.6", ".conf", ".txt", ".h", "", ".tar.gz"};
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<AnsiString> names;
    names.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        AnsiString s = kPrefixes[pick(0, 4)];
        for (int k = pick(2, 24); k > 0; --k)
            s += static_cast<char>(pick(0, 3) ? 'a' + pick(0, 25) : 'A' + pick(0, 25));
        s += '-';
        s += std::to_string(pick(0, 99999));
        s += kSuffixes[pick(0, 5)];
        if (s.size() > 40) s.resize(40);
        while (s.size() < 8)
            s += static_cast<char>('0' + pick(0, 9));
        names.push_back(std::move(s));
    }
    return names;
}

const TStringList& UnsortedList() {
    static const auto list = [] {
        auto l = std::make_unique<TStringList>();
        l->SetTexts(FileNames(kListSize));
        return l;
    }();
    return *list;
}

// Times Assign alone, or Assign with the first change, which copies the entries.
void TimeAssign(benchmark::State& state, bool thenChange) {
    const TStringList& source = UnsortedList();
    for (auto _ : state) {
        TStringList target;
        const auto start = std::chrono::steady_clock::now();
        target.Assign(source);
        if (thenChange) target.SetData(0, 1);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        benchmark::DoNotOptimize(target.Count());
    }
    state.SetItemsProcessed(state.iterations() * kListSize);
}

void BM_StringListAssign(benchmark::State& state) {
    TimeAssign(state, false);
}
BENCHMARK(BM_StringListAssign)->UseManualTime()->Unit(benchmark::kMillisecond);

// Assign shares the entries until one list changes; this one pays for the whole copy.
void BM_StringListAssignThenChange(benchmark::State& state) {
    TimeAssign(state, true);
}
BENCHMARK(BM_StringListAssignThenChange)->UseManualTime()->Unit(benchmark::kMillisecond);

// Times the sort of a copy of source; the copy gets its own entries before the clock starts.
void TimeSort(benchmark::State& state, const TStringList& source) {
    for (auto _ : state) {
        TStringList list;
        list.Assign(source);
        list.SetData(0, 0);
        const auto start = std::chrono::steady_clock::now();
        list.SetSorted(true);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        benchmark::DoNotOptimize(list.Strings(0));
    }
    state.SetItemsProcessed(state.iterations() * source.Count());
}

void BM_StringListSort(benchmark::State& state) {
    TimeSort(state, UnsortedList());
}
BENCHMARK(BM_StringListSort)->UseManualTime()->Unit(benchmark::kMillisecond);

// Paths with long shared beginnings, like "/usr/share/pkg-12/file-0001234.txt", in the order
// a generator would list them (the input of chslpick's benchmark).
std::vector<AnsiString> PathNames(int n) {
    static const char* const kWords[] = {"alpha", "share", "doc",    "lib",  "usr",
                                         "local", "cache", "config", "data", "src"};
    std::vector<AnsiString> names;
    names.reserve(static_cast<size_t>(n));
    char line[64];
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "/%s/%s/pkg-%d/file-%07d.txt", kWords[i % 10],
                      kWords[(i / 10) % 10], i % 977, i);
        names.emplace_back(line);
    }
    return names;
}

void BM_StringListSortPaths(benchmark::State& state) {
    static const auto source = [] {
        auto l = std::make_unique<TStringList>();
        l->SetTexts(PathNames(kListSize));
        return l;
    }();
    TimeSort(state, *source);
}
BENCHMARK(BM_StringListSortPaths)->UseManualTime()->Unit(benchmark::kMillisecond);

// Smaller lists, around the size from which the sort starts helper threads.
void BM_StringListSortSmaller(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    static const auto names = FileNames(kListSize);
    TStringList source;
    source.SetTexts({names.begin(), names.begin() + static_cast<ptrdiff_t>(n)});
    TimeSort(state, source);
}
BENCHMARK(BM_StringListSortSmaller)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->RangeMultiplier(2)
    ->Range(8 << 10, 256 << 10);

// A directory of kDirSize empty files, made on first use and removed when the program ends.
class BenchDirectory {
public:
    BenchDirectory() {
        std::string templ = (fs::temp_directory_path() / "bench_rtl-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        FPath = templ;
        const auto names = FileNames(kDirSize);
        for (int i = 0; i < kDirSize; ++i) {
            // The index keeps names unique; the generated part gives them realistic lengths.
            const AnsiString file = FPath + "/" + std::to_string(i) + names[size_t(i)];
            const int fd = open(file.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
            if (fd < 0) std::abort();
            close(fd);
        }
    }
    ~BenchDirectory() { fs::remove_all(FPath); }
    const AnsiString& Path() const { return FPath; }

private:
    AnsiString FPath;
};

const AnsiString& DirPath() {
    static const BenchDirectory dir;
    return dir.Path();
}

void BM_FindFirstFindNext(benchmark::State& state) {
    const AnsiString mask = DirPath() + "/*.*";
    for (auto _ : state) {
        TSearchRec rec;
        int n = 0;
        for (int rc = FindFirst(mask, faArchive, rec); rc == 0; rc = FindNext(rec)) {
            benchmark::DoNotOptimize(rec.Name.data());
            ++n;
        }
        FindClose(rec);
        if (n != kDirSize) state.SkipWithError("wrong number of entries");
    }
    state.SetItemsProcessed(state.iterations() * kDirSize);
}
BENCHMARK(BM_FindFirstFindNext)->Unit(benchmark::kMillisecond);

// The baseline: a bare readdir loop.
void BM_ReaddirBaseline(benchmark::State& state) {
    const AnsiString& path = DirPath();
    for (auto _ : state) {
        DIR* d = opendir(path.c_str());
        int n = 0;
        while (const dirent* e = readdir(d)) {
            benchmark::DoNotOptimize(e->d_name);
            ++n;
        }
        closedir(d);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kDirSize);
}
BENCHMARK(BM_ReaddirBaseline)->Unit(benchmark::kMillisecond);

// What any listing that reports size and time pays at least: readdir and one fstatat each.
void BM_ReaddirFstatatBaseline(benchmark::State& state) {
    const AnsiString& path = DirPath();
    for (auto _ : state) {
        DIR* d = opendir(path.c_str());
        const int fd = dirfd(d);
        struct stat st;
        while (const dirent* e = readdir(d)) {
            fstatat(fd, e->d_name, &st, 0);
            benchmark::DoNotOptimize(st.st_size);
        }
        closedir(d);
    }
    state.SetItemsProcessed(state.iterations() * kDirSize);
}
BENCHMARK(BM_ReaddirFstatatBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
