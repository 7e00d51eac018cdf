// Case-insensitive stable sort of string entries: a radix sort on their folded bytes.
//
// Each entry gets a key of 24 bytes: sixteen folded bytes of its text as two big-endian
// numbers, its position and its length. Runs of keys are partitioned in place by one byte of
// those numbers at a time, most significant first; small runs are finished by a comparison
// sort of the numbers. Keys whose sixteen bytes tie load their next sixteen and go on, until
// their texts are told apart or end. So most work touches the small, contiguous keys and not
// the scattered texts, and a long common prefix costs one more pass over the entries that
// share it, never a comparison of whole strings.
//
// Bytes past a text's end count as 0, and texts whose bytes tie that way order by length, then
// by position: exactly CompareTextCI, stably. Since no two keys have the same position, that
// order is total, and the partitioning need not be stable itself.
//
// Large lists are sorted on helper threads, started for the sort and joined before it returns:
// the keys are made straight into their places by their first byte (or the first on which the
// texts differ), the runs are shared out
// (a thread that takes a large one gives its large parts back), and the entries are written,
// each step by all threads on parts of their own. Besides its output the sort needs only a
// fixed amount of memory per thread and its list of runs to do.

#include "rtl/FoldCase.h"
#include "rtl/HelperThreads.h"
#include "rtl/StringStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>

namespace chsl::rtl {

namespace {

constexpr size_t kKeyBytes = 16;
constexpr size_t kSmallRun = 64; // keys a comparison sort finishes faster than another pass
// Runs of up to this many keys are partitioned through a small buffer of each thread's: moving
// every key out and back costs less than chasing each key to its place in the run itself.
constexpr size_t kBufferedRun = 2048;

// Below this many entries the sort runs on the calling thread alone: measured, starting and
// joining helpers for fewer cost as much as they save (more so on a busy machine). Above it
// every helper gets at least kKeysPerHelper keys.
constexpr size_t kParallelFrom = 128 * 1024;
constexpr size_t kKeysPerHelper = 32 * 1024;
constexpr size_t kMaxHelpers = 7;        // more only compete for the memory bus
constexpr size_t kRangePiece = 8 * 1024; // keys a thread makes or writes out at a time

struct SortKey {
    uint64_t word[2];
    uint32_t index;
    uint32_t size; // saturated: only compared with small multiples of kKeyBytes
    bool SameWords(const SortKey& o) const { return word[0] == o.word[0] && word[1] == o.word[1]; }
    bool WordsBefore(const SortKey& o) const {
        return word[0] != o.word[0] ? word[0] < o.word[0] : word[1] < o.word[1];
    }
};

// Byte `digit` of a key's sixteen, 0 the most significant. (Chosen by a condition, not an
// index: an indexed word would keep the key in memory in the partitioning's inner loop.)
struct KeyByte {
    explicit KeyByte(size_t digit)
        : second(digit >= 8), shift(static_cast<unsigned>(56 - 8 * (digit % 8))) {}
    unsigned operator()(const SortKey& k) const {
        return static_cast<unsigned>((second ? k.word[1] : k.word[0]) >> shift) & 0xffu;
    }
    bool second;
    unsigned shift;
};

// Keys that agree on the bytes before `digit` of the sixteen from `offset` of their texts.
struct SortRun {
    SortKey* begin;
    SortKey* end;
    size_t offset;
    size_t digit;
    size_t Size() const { return static_cast<size_t>(end - begin); }
};
using SortRuns = std::vector<SortRun>;
using SortBuffer = std::vector<SortKey>; // kBufferedRun keys

constexpr size_t kPrefetchAhead = 16; // keys; hides the latency of reading scattered entries
constexpr size_t kLoadBlock = 16;     // keys whose scattered texts are read at the same time
constexpr size_t kReloadBatch = 1024; // keys whose next bytes are read together

// The ASCII capitals among eight bytes made small, all bytes at once (as kFoldCase does).
uint64_t FoldWord(uint64_t x) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    const uint64_t low7 = x & (0x7f * kOnes);
    const uint64_t fromA = low7 + (0x80 - 'A') * kOnes;     // top bit: at least 'A'
    const uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kOnes; // top bit: above 'Z'
    const uint64_t capital = fromA & ~pastZ & ~x & (0x80 * kOnes);
    return x | (capital >> 2);
}

// Eight folded bytes of s from `from` as a big-endian number, bytes past its end 0.
uint64_t PackFolded(std::string_view s, size_t from) {
    if (from >= s.size()) return 0;
    uint64_t v = 0;
    const size_t have = std::min<size_t>(8, s.size() - from);
    std::memcpy(&v, s.data() + from, have);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return FoldWord(v);
}

// Keys whose next sixteen bytes are to be read, gathered from many runs and read together: the
// texts are scattered, and reading the texts of many keys at once overlaps their latencies,
// which the few keys of one run could not. Each run is sorted on once its keys are read.
class TReloads {
public:
    explicit TReloads(const TStringEntry* entries) : FEntries(entries) {
        FSlots.reserve(kReloadBatch);
        FWaiting.reserve(kReloadBatch / 2);
    }
    void Add(const SortRun& run, SortRuns& ready) {
        for (SortKey* k = run.begin; k != run.end; ++k) {
            if (FSlots.size() == kReloadBatch) Read(ready);
            FSlots.push_back({k, run.offset});
        }
        FWaiting.push_back(run);
        if (FWaiting.size() == FWaiting.capacity()) Read(ready);
    }
    // Reads the gathered keys; their runs go to ready. False when there were none.
    bool Read(SortRuns& ready);

private:
    struct Slot {
        SortKey* key;
        size_t offset;
    };
    const TStringEntry* const FEntries;
    std::vector<Slot> FSlots;
    SortRuns FWaiting; // runs with keys among the slots or read since the last Read
};

// In three stages: each block's entries are fetched four blocks ahead, their texts two blocks
// ahead (once the entries are likely in), then the words are made.
bool TReloads::Read(SortRuns& ready) {
    const size_t n = FSlots.size();
    auto fetchEntries = [&](size_t from) {
        for (size_t i = from; i < std::min(n, from + kLoadBlock); ++i)
            __builtin_prefetch(&FEntries[FSlots[i].key->index]);
    };
    auto fetchTexts = [&](size_t from) {
        for (size_t i = from; i < std::min(n, from + kLoadBlock); ++i) {
            const TStringEntry& e = FEntries[FSlots[i].key->index];
            if (FSlots[i].offset < e.size) __builtin_prefetch(e.text + FSlots[i].offset);
        }
    };
    for (size_t b = 0; b < 4; ++b)
        fetchEntries(b * kLoadBlock);
    fetchTexts(0);
    fetchTexts(kLoadBlock);
    for (size_t from = 0; from < n; from += kLoadBlock) {
        fetchEntries(from + 4 * kLoadBlock);
        fetchTexts(from + 2 * kLoadBlock);
        for (size_t i = from; i < std::min(n, from + kLoadBlock); ++i) {
            SortKey& k = *FSlots[i].key;
            const std::string_view text = FEntries[k.index].View();
            k.word[0] = PackFolded(text, FSlots[i].offset);
            k.word[1] = PackFolded(text, FSlots[i].offset + 8);
        }
    }
    FSlots.clear();
    const bool any = !FWaiting.empty();
    ready.insert(ready.end(), FWaiting.begin(), FWaiting.end());
    FWaiting.clear();
    return any;
}

// What one thread sorts with.
struct TSorter {
    TReloads reloads;
    SortBuffer buffer = SortBuffer(kBufferedRun);
};

// Keys whose sixteen bytes are all equal: the next sixteen tell them apart, or else, when every
// text ends within these, the length and then the position.
void SettleTies(SortKey* b, SortKey* e, size_t offset, TSorter& sorter, SortRuns& pending) {
    const size_t next = offset + kKeyBytes;
    if (std::any_of(b, e, [next](const SortKey& k) { return k.size > next; })) {
        // In the order of the entries, whose texts lie in that order too, so that reading
        // them walks through memory one way, as the processor reads ahead best.
        std::sort(b, e, [](const SortKey& x, const SortKey& y) { return x.index < y.index; });
        sorter.reloads.Add({b, e, next, 0}, pending);
        return;
    }
    std::sort(b, e, [](const SortKey& x, const SortKey& y) {
        return x.size != y.size ? x.size < y.size : x.index < y.index;
    });
}

void SortSmall(const SortRun& run, TSorter& sorter, SortRuns& pending) {
    std::sort(run.begin, run.end,
              [](const SortKey& a, const SortKey& b) { return a.WordsBefore(b); });
    for (SortKey* b = run.begin; b != run.end;) {
        SortKey* e = b + 1;
        while (e != run.end && e->SameWords(*b))
            ++e;
        if (e - b > 1) SettleTies(b, e, run.offset, sorter, pending);
        b = e;
    }
}

// The digits, from `from`, on which all keys of a run agree, and how many keys each value of
// digit `from` has.
size_t SharedDigits(const SortRun& run, size_t (&count)[256]) {
    uint64_t differ[2] = {0, 0};
    const SortKey& first = *run.begin;
    const KeyByte byte(run.digit);
    for (const SortKey* k = run.begin; k != run.end; ++k) {
        ++count[byte(*k)];
        differ[0] |= k->word[0] ^ first.word[0];
        differ[1] |= k->word[1] ^ first.word[1];
    }
    const size_t same = differ[0] != 0   ? static_cast<size_t>(__builtin_clzll(differ[0])) / 8
                        : differ[1] != 0 ? 8 + static_cast<size_t>(__builtin_clzll(differ[1])) / 8
                                         : kKeyBytes;
    return same > run.digit ? same - run.digit : 0;
}

// Partitions a run in place by its byte `digit` and queues the parts that need more sorting.
// Digits that every key shares are skipped in the same pass.
void Partition(const SortRun& run, SortRuns& pending, SortBuffer& buffer) {
    const size_t d = run.digit;
    size_t count[256] = {};
    if (const size_t shared = SharedDigits(run, count); shared > 0) {
        pending.push_back({run.begin, run.end, run.offset, d + shared});
        return;
    }
    SortKey* head[256];
    SortKey* tail[256];
    SortKey* p = run.begin;
    for (size_t c = 0; c < 256; ++c) {
        head[c] = p;
        p += count[c];
        tail[c] = p;
    }
    const KeyByte byte(d);
    if (run.Size() <= buffer.size()) {
        std::copy(run.begin, run.end, buffer.begin());
        for (auto k = buffer.begin(); k != buffer.begin() + static_cast<ptrdiff_t>(run.Size()); ++k)
            *head[byte(*k)]++ = *k;
    } else { // each key is moved once, straight to the free front of its part
        for (unsigned c = 0; c < 256; ++c)
            while (head[c] != tail[c]) {
                SortKey k = *head[c];
                for (unsigned b = byte(k); b != c; b = byte(k)) {
                    const SortKey displaced = *head[b];
                    *head[b]++ = k;
                    k = displaced;
                }
                *head[c]++ = k;
            }
    }
    for (size_t c = 0; c < 256; ++c)
        if (count[c] > 1) pending.push_back({tail[c] - count[c], tail[c], run.offset, d + 1});
}

// One step on a run: it is finished, or split into runs queued on pending.
void SortStep(const SortRun& run, TSorter& sorter, SortRuns& pending) {
    if (run.digit == kKeyBytes)
        SettleTies(run.begin, run.end, run.offset, sorter, pending);
    else if (run.Size() <= kSmallRun)
        SortSmall(run, sorter, pending);
    else
        Partition(run, pending, sorter.buffer);
}

// The keys are made in the storage of the output entries, which they have the size of, and
// each slot becomes its entry once its key was read: the sort needs no memory that grows with
// the list besides its output. (The objects are trivial; each one ends where the next one is
// made in its place.)
static_assert(sizeof(SortKey) == sizeof(TStringEntry) && alignof(SortKey) <= alignof(TStringEntry));
static_assert(std::is_trivially_destructible_v<SortKey> &&
              std::is_trivially_copyable_v<TStringEntry>);

// Byte `digit` of a text, folded, 0 past its end.
unsigned FoldedByte(const TStringEntry& e, size_t digit) {
    return digit < e.size ? kFoldCase[e.text[digit]] : 0u;
}

// The first partition is made while the keys are: the entries are counted by one byte in parts
// of their own, and each part's keys then go straight to their places. The byte is the first,
// or, when all texts begin alike (as paths do), the first of the key's on which they differ:
// a partition into one part would leave all work to one thread.
class TFirstPartition {
public:
    TFirstPartition(size_t n, size_t parts)
        : FParts(parts), FPartSize((n + parts - 1) / parts), FCounts(parts) {}
    size_t Parts() const { return FParts; }
    size_t From(size_t part, size_t n) const { return std::min(n, part * FPartSize); }
    size_t Digit() const { return FDigit; }
    void SetDigit(size_t digit) { FDigit = digit; }

    void Count(const TStringEntries& in, size_t part) {
        auto& counts = FCounts[part];
        counts.fill(0);
        for (size_t i = From(part, in.size()); i < From(part + 1, in.size()); ++i)
            ++counts[FoldedByte(in[i], FDigit)];
    }
    // Whether the counted byte is the same in every text.
    bool OneValue() const {
        size_t values = 0;
        for (size_t c = 0; c < 256; ++c)
            values += std::any_of(FCounts.begin(), FCounts.end(),
                                  [c](const auto& counts) { return counts[c] != 0; });
        return values <= 1;
    }
    // Turns the counts into the places where each part's keys of each byte begin, and returns
    // the runs of each byte.
    SortRuns Places(SortKey* keys) {
        SortRuns runs;
        size_t at = 0;
        for (size_t c = 0; c < 256; ++c) {
            const size_t begin = at;
            for (auto& counts : FCounts)
                at += std::exchange(counts[c], static_cast<uint32_t>(at));
            if (at - begin > 1) runs.push_back({keys + begin, keys + at, 0, FDigit + 1});
        }
        return runs;
    }
    void MakeKeys(const TStringEntries& in, TStringEntries& out, size_t part) {
        auto& next = FCounts[part];
        for (size_t i = From(part, in.size()); i < From(part + 1, in.size()); ++i) {
            const std::string_view text = in[i].View();
            const auto size = std::min<size_t>(text.size(), std::numeric_limits<uint32_t>::max());
            new (&out[next[FoldedByte(in[i], FDigit)]++])
                SortKey{{PackFolded(text, 0), PackFolded(text, 8)},
                        static_cast<uint32_t>(i),
                        static_cast<uint32_t>(size)};
        }
    }

private:
    const size_t FParts, FPartSize;
    std::vector<std::array<uint32_t, 256>> FCounts; // per part: counts, then next places
    size_t FDigit = 0;
};

// The runs still to be sorted, shared by the threads that sort them. A thread that takes a run
// larger than a share partitions it and gives the large parts back for any thread to take;
// smaller parts it sorts on its own.
class TRunPool {
public:
    TRunPool(SortRuns runs, size_t share) : FRuns(std::move(runs)), FShare(share) {
        std::sort(FRuns.begin(), FRuns.end(), // the largest are taken first
                  [](const SortRun& a, const SortRun& b) { return a.Size() < b.Size(); });
    }

    void Work(const TStringEntry* entries) {
        SortRuns mine, parts;
        TSorter sorter{TReloads(entries)};
        for (SortRun run; Take(run);) {
            const TTaken taken{*this};
            mine.push_back(run);
            while (!mine.empty() || sorter.reloads.Read(mine)) {
                const SortRun r = mine.back();
                mine.pop_back();
                SortStep(r, sorter, parts);
                for (const SortRun& p : parts)
                    p.Size() > FShare ? Give(p) : mine.push_back(p);
                parts.clear();
            }
        }
    }

private:
    struct TTaken {
        TRunPool& pool;
        ~TTaken() { pool.Done(); }
    };

    // The next run, once there is one; false once there is none and none can come.
    bool Take(SortRun& run) {
        std::unique_lock lock(FMutex);
        FWake.wait(lock, [this] { return !FRuns.empty() || FBusy == 0; });
        if (FRuns.empty()) return false;
        run = FRuns.back();
        FRuns.pop_back();
        ++FBusy;
        return true;
    }
    void Give(const SortRun& run) {
        {
            std::lock_guard lock(FMutex);
            FRuns.push_back(run);
        }
        FWake.notify_one();
    }
    void Done() {
        bool last;
        {
            std::lock_guard lock(FMutex);
            last = --FBusy == 0 && FRuns.empty();
        }
        if (last) FWake.notify_all();
    }

    std::mutex FMutex;
    std::condition_variable FWake;
    SortRuns FRuns;
    size_t FBusy = 0; // runs taken and not yet done, which may give more
    const size_t FShare;
};

void WriteEntries(const TStringEntries& in, TStringEntries& out, std::vector<int>* order,
                  size_t from, size_t to) {
    const SortKey* const keys = std::launder(reinterpret_cast<const SortKey*>(out.data()));
    for (size_t i = from; i < to; ++i) {
        if (i + kPrefetchAhead < to) __builtin_prefetch(&in[keys[i + kPrefetchAhead].index]);
        const uint32_t source = keys[i].index;
        if (order) (*order)[i] = static_cast<int>(source);
        new (&out[i]) TStringEntry(in[source]);
    }
}

size_t HelpersFor(size_t n) {
    if (n < kParallelFrom) return 0;
    return std::min({UsableProcessors() - 1, n / kKeysPerHelper - 1, kMaxHelpers});
}

// Runs f(piece) for pieces 0..count-1 on the helpers and this thread.
template <class F> void ForPieces(size_t helpers, size_t count, const F& f) {
    TPieces pieces(count);
    RunOnHelpers(helpers, [&] {
        for (size_t p; pieces.Take(p);)
            f(p);
    });
}

// The first of the key's bytes on which the texts differ, at most its last one; the texts are
// read in `parts` pieces.
size_t FirstDifference(const TStringEntries& in, size_t helpers, size_t parts) {
    const std::string_view first = in[0].View();
    const uint64_t ref[2] = {PackFolded(first, 0), PackFolded(first, 8)};
    std::atomic<uint64_t> differ[2] = {0, 0};
    const size_t n = in.size(), partSize = (n + parts - 1) / parts;
    ForPieces(helpers, parts, [&](size_t part) {
        uint64_t d[2] = {0, 0};
        for (size_t i = part * partSize; i < std::min(n, (part + 1) * partSize); ++i) {
            d[0] |= PackFolded(in[i].View(), 0) ^ ref[0];
            d[1] |= PackFolded(in[i].View(), 8) ^ ref[1];
        }
        differ[0].fetch_or(d[0], std::memory_order_relaxed);
        differ[1].fetch_or(d[1], std::memory_order_relaxed);
    });
    const uint64_t d0 = differ[0].load(), d1 = differ[1].load();
    const size_t same = d0 != 0   ? static_cast<size_t>(std::countl_zero(d0)) / 8
                        : d1 != 0 ? 8 + static_cast<size_t>(std::countl_zero(d1)) / 8
                                  : kKeyBytes;
    return std::min(same, kKeyBytes - 1);
}

// An entry among the smallest found so far: its first folded bytes, which decide most
// comparisons without reading the text again, and its position.
struct TCandidate {
    uint64_t prefix;
    uint32_t index;
};

// The order of the sort: CompareTextCI, then the position.
class TCandidateOrder {
public:
    explicit TCandidateOrder(const TStringEntry* entries) : FEntries(entries) {}
    bool operator()(const TCandidate& a, const TCandidate& b) const {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int c = CompareTextCI(FEntries[a.index].View(), FEntries[b.index].View());
        return c != 0 ? c < 0 : a.index < b.index;
    }

private:
    const TStringEntry* FEntries;
};

// The count smallest of the entries from..to, as a heap whose top is the largest of them. An
// entry whose first bytes are above the top's is passed over at once, as nearly all are.
void KeepSmallest(const TStringEntries& in, size_t from, size_t to, size_t count,
                  std::vector<TCandidate>& heap) {
    const TCandidateOrder before(in.data());
    for (size_t i = from; i < to; ++i) {
        if (i + kPrefetchAhead < to) __builtin_prefetch(in[i + kPrefetchAhead].text);
        const TCandidate c{PackFolded(in[i].View(), 0), static_cast<uint32_t>(i)};
        if (heap.size() < count) {
            heap.push_back(c);
            std::push_heap(heap.begin(), heap.end(), before);
        } else if (c.prefix <= heap.front().prefix && before(c, heap.front())) {
            std::pop_heap(heap.begin(), heap.end(), before);
            heap.back() = c;
            std::push_heap(heap.begin(), heap.end(), before);
        }
    }
}

} // namespace

// Each part of the entries keeps its own smallest; the smallest of those are the answer.
void SmallestStringEntries(const TStringEntries& in, size_t count, TStringEntries& out) {
    const size_t n = in.size();
    count = std::min(count, n);
    out.clear();
    if (count == 0) return;
    const size_t helpers = HelpersFor(n);
    const size_t parts = helpers == 0 ? 1 : 4 * (helpers + 1);
    const size_t partSize = (n + parts - 1) / parts;
    std::vector<std::vector<TCandidate>> found(parts);
    ForPieces(helpers, parts, [&](size_t part) {
        found[part].reserve(count);
        KeepSmallest(in, std::min(n, part * partSize), std::min(n, (part + 1) * partSize), count,
                     found[part]);
    });
    std::vector<TCandidate> all;
    for (const auto& f : found)
        all.insert(all.end(), f.begin(), f.end());
    const TCandidateOrder before(in.data());
    std::partial_sort(all.begin(), all.begin() + static_cast<ptrdiff_t>(count), all.end(), before);
    out.reserve(count);
    for (size_t k = 0; k < count; ++k)
        out.push_back(in[all[k].index]);
}

void SortStringEntries(const TStringEntries& in, TStringEntries& out, std::vector<int>* order) {
    const size_t n = in.size();
    if (n == 0) {
        out.clear();
        if (order) order->clear();
        return;
    }
    const size_t helpers = HelpersFor(n);
    TFirstPartition first(n, helpers == 0 ? 1 : 4 * (helpers + 1));
    // One thread makes the output while the others count: the kernel clears its fresh pages
    // as they are first written, which takes as long as a pass over the entries.
    TPieces output(1), counts(first.Parts());
    RunOnHelpers(helpers, [&] {
        for (size_t p; output.Take(p);) {
            out.assign(n, TStringEntry{});
            if (order) order->resize(n);
        }
        for (size_t p; counts.Take(p);)
            first.Count(in, p);
    });
    if (first.OneValue() && n > 1) {
        first.SetDigit(FirstDifference(in, helpers, first.Parts()));
        ForPieces(helpers, first.Parts(), [&](size_t part) { first.Count(in, part); });
    }
    SortKey* const keys = std::launder(reinterpret_cast<SortKey*>(out.data()));
    SortRuns runs = first.Places(keys);
    ForPieces(helpers, first.Parts(), [&](size_t part) { first.MakeKeys(in, out, part); });
    TRunPool pool(std::move(runs), helpers == 0 ? n : std::max(kSmallRun, n / (4 * helpers)));
    RunOnHelpers(helpers, [&] { pool.Work(in.data()); });

    ForPieces(helpers, (n + kRangePiece - 1) / kRangePiece, [&](size_t piece) {
        WriteEntries(in, out, order, piece * kRangePiece, std::min(n, (piece + 1) * kRangePiece));
    });
}

} // namespace chsl::rtl
