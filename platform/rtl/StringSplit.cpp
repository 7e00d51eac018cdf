// The split of a large text into entries, on helper threads: the text is cut into parts at
// separators, each part's separators are counted, and each part then fills its own slice of
// the entries. A million lines read from a file are split in a fraction of the time one thread
// takes, the first touch of the entries' fresh memory included.
#include "rtl/HelperThreads.h"
#include "rtl/StringStore.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace chsl::rtl {

namespace {

constexpr size_t kSplitParallelFrom = 128 * 1024; // pieces; fewer are split on one thread
constexpr size_t kPiecesPerHelper = 64 * 1024;
constexpr size_t kMaxSplitHelpers = 7;

// The pieces of [p, end) as entries from out on, with the values v, v + 1, ...
void FillPieces(TStringEntry* out, const char* p, const char* end, char separator, TItemData v) {
    while (p < end) {
        const void* hit = std::memchr(p, separator, static_cast<size_t>(end - p));
        const char* stop = hit ? static_cast<const char*>(hit) : end;
        *out++ = {p, static_cast<size_t>(stop - p), v++};
        p = hit ? stop + 1 : end;
    }
}

// Where the parts begin: each just after a separator (or at the text's end).
std::vector<const char*> PartBounds(std::string_view text, char separator, size_t parts) {
    const char* const end = text.data() + text.size();
    std::vector<const char*> bounds{text.data()};
    for (size_t k = 1; k < parts; ++k) {
        const char* guess = std::max(bounds.back(), text.data() + k * (text.size() / parts));
        const void* hit = std::memchr(guess, separator, static_cast<size_t>(end - guess));
        bounds.push_back(hit ? static_cast<const char*>(hit) + 1 : end);
    }
    bounds.push_back(end);
    return bounds;
}

} // namespace

void SplitIntoEntries(TStringEntries& entries, std::string_view text, size_t count, char separator,
                      TItemData first) {
    const size_t had = entries.size();
    const size_t helpers =
        count < kSplitParallelFrom
            ? 0
            : std::min({UsableProcessors() - 1, count / kPiecesPerHelper, kMaxSplitHelpers});
    if (helpers == 0) {
        entries.resize(had + count);
        FillPieces(entries.data() + had, text.data(), text.data() + text.size(), separator, first);
        return;
    }
    const size_t parts = 4 * (helpers + 1);
    const std::vector<const char*> bounds = PartBounds(text, separator, parts);
    std::vector<size_t> counts(parts);
    TPieces counting(parts);
    RunOnHelpers(helpers, [&] {
        for (size_t k; counting.Take(k);)
            counts[k] = CountSeparators({bounds[k], static_cast<size_t>(bounds[k + 1] - bounds[k])},
                                        separator);
    });
    if (!text.empty() && text.back() != separator) ++counts.back(); // a last piece without one
    std::vector<size_t> from(parts);
    for (size_t k = 1; k < parts; ++k)
        from[k] = from[k - 1] + counts[k - 1];
    entries.resize(had + count);
    TStringEntry* const out = entries.data() + had;
    TPieces filling(parts);
    RunOnHelpers(helpers, [&] {
        for (size_t k; filling.Take(k);)
            FillPieces(out + from[k], bounds[k], bounds[k + 1], separator,
                       first + static_cast<TItemData>(from[k]));
    });
}

} // namespace chsl::rtl
