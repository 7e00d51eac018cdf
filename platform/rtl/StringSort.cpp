// Case-insensitive stable sort of string entries, by their folded bytes sixteen at a time.
//
// Each entry gets a key of 24 bytes: sixteen folded bytes of its text as two big-endian
// numbers, its position and its length. The keys are sorted by those numbers; runs of equal
// numbers then load their next sixteen bytes and are sorted again, until their texts are told apart
// or end. So most work touches the small, contiguous keys and not the scattered texts, and a
// long common prefix costs one more pass over the entries that share it, never a comparison
// of whole strings.
//
// Bytes past a text's end count as 0, and texts whose bytes tie that way order by length:
// exactly CompareTextCI. Texts that are equal keep their order (by position).

#include "rtl/FoldCase.h"
#include "rtl/StringStore.h"

#include <algorithm>
#include <limits>
#include <new>
#include <type_traits>

namespace {

constexpr size_t kKeyBytes = 16;

struct SortKey {
    uint64_t word[2];
    uint32_t index;
    uint32_t size; // saturated: only compared with small multiples of kKeyBytes
    bool SameWords(const SortKey& o) const { return word[0] == o.word[0] && word[1] == o.word[1]; }
    bool WordsBefore(const SortKey& o) const {
        return word[0] != o.word[0] ? word[0] < o.word[0] : word[1] < o.word[1];
    }
};

struct SortRun {
    SortKey* begin;
    SortKey* end;
    size_t offset; // of the bytes the keys' words hold
};

constexpr size_t kPrefetchAhead = 16; // keys; hides the latency of reading scattered texts

uint64_t PackFolded(std::string_view s, size_t from) {
    uint64_t v = 0;
    for (size_t i = from; i < from + 8; ++i)
        v = (v << 8) | (i < s.size() ? kFoldCase[s[i]] : 0u);
    return v;
}

// The entries are read in the keys' order, scattered: each entry is fetched well ahead, its
// text a little later.
void LoadWords(SortKey* begin, SortKey* end, size_t offset, const TStringEntry* entries) {
    const auto ahead = static_cast<ptrdiff_t>(kPrefetchAhead);
    for (SortKey* k = begin; k != end; ++k) {
        if (end - k > 2 * ahead) __builtin_prefetch(&entries[k[2 * ahead].index]);
        if (end - k > ahead) {
            const TStringEntry& e = entries[k[ahead].index];
            if (offset < e.size) __builtin_prefetch(e.text + offset);
        }
        const std::string_view text = entries[k->index].View();
        k->word[0] = PackFolded(text, offset);
        k->word[1] = PackFolded(text, offset + 8);
    }
}

// Sorts one run by its words and queues the runs of equal words that still need telling apart.
void SortByWord(const SortRun& run, std::vector<SortRun>& pending) {
    std::sort(run.begin, run.end,
              [](const SortKey& a, const SortKey& b) { return a.WordsBefore(b); });
    const size_t next = run.offset + kKeyBytes;
    for (SortKey* b = run.begin; b != run.end;) {
        SortKey* e = b + 1;
        bool longer = b->size > next;
        for (; e != run.end && e->SameWords(*b); ++e)
            longer = longer || e->size > next;
        if (e - b > 1) {
            if (longer)
                pending.push_back({b, e, next});
            else // equal up to the shortest end, then NUL: by length, then by position
                std::sort(b, e, [](const SortKey& x, const SortKey& y) {
                    return x.size != y.size ? x.size < y.size : x.index < y.index;
                });
        }
        b = e;
    }
}

} // namespace

// The keys are made in the storage of the output entries, which they have the size of, and
// each slot becomes its entry once its key was read: the sort needs no memory besides its
// output. (The objects are trivial; each one ends where the next one is made in its place.)
static_assert(sizeof(SortKey) == sizeof(TStringEntry) && alignof(SortKey) <= alignof(TStringEntry));
static_assert(std::is_trivially_destructible_v<SortKey> &&
              std::is_trivially_copyable_v<TStringEntry>);

void SortStringEntries(const TStringEntries& in, TStringEntries& out, std::vector<int>* order) {
    const size_t n = in.size();
    out.assign(n, TStringEntry{});
    for (size_t i = 0; i < n; ++i) {
        const auto size = std::min<size_t>(in[i].size, std::numeric_limits<uint32_t>::max());
        new (&out[i]) SortKey{{0, 0}, static_cast<uint32_t>(i), static_cast<uint32_t>(size)};
    }
    SortKey* const keys = std::launder(reinterpret_cast<SortKey*>(out.data()));
    std::vector<SortRun> pending{{keys, keys + n, 0}};
    while (!pending.empty()) {
        const SortRun run = pending.back();
        pending.pop_back();
        LoadWords(run.begin, run.end, run.offset, in.data());
        SortByWord(run, pending);
    }
    if (order) order->resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) __builtin_prefetch(&in[keys[i + kPrefetchAhead].index]);
        const uint32_t from = keys[i].index;
        if (order) (*order)[i] = static_cast<int>(from);
        new (&out[i]) TStringEntry(in[from]);
    }
}
