/*
 * Adapts the fuzzy, glob and regular-expression engines to the TMatcher interface. Fuzzy and glob
 * fold the query once at construction, pass each text through TFolding::Text before comparing, and
 * map matched ranges back to the original bytes. The regular-expression matcher hands texts over
 * unchanged. Folded texts live in one buffer per thread, not in the matcher, so several threads
 * can fold at once.
 */
#include "rtl/ModeMatchers.h"

#include <algorithm>

namespace chsl::rtl {

namespace {

// Null for a matcher of another class, which makes Narrows and SameAs answer false across modes.
template <class T> const T* Same(const TMatcher& m) {
    return dynamic_cast<const T*>(&m);
}

// Shared by every TFolding on the thread: the next Text call that folds overwrites what an earlier
// view points to.
thread_local std::string tFolded;

} // namespace

bool FoldsCase(std::string_view query, const TMatchOptions& options) {
    return !options.SmartCase || !HasUpperCase(query);
}

TFolding::TFolding(std::string_view query, const TMatchOptions& options)
    : FHow{FoldsCase(query, options), options.IgnoreAccents} {}

std::string TFolding::Query(std::string_view query) const {
    std::string out(query);
    // An ASCII query keeps its letters as typed; the word classes are given Case() along with it.
    if (FHow.Any() && HasNonAscii(query)) FoldText(query, FHow, out);
    return out;
}

// An ASCII text folds as the matchers' own ASCII folding does (or not at all).
std::string_view TFolding::Text(std::string_view text, TFoldOrigins* origins) const {
    if (!FHow.Any() || !HasNonAscii(text)) return text;
    FoldText(text, FHow, tFolded, origins);
    return tFolded;
}

std::vector<TMatchSpan> TFolding::Spans(const TByteRanges& ranges, const TFoldOrigins* origins) {
    std::vector<TMatchSpan> spans;
    for (const TByteRange& r : ranges) {
        auto b = static_cast<size_t>(r.begin), e = static_cast<size_t>(r.end);
        // A range must not be empty here, since e - 1 names its last byte: {2,4} becomes Begin[2]
        // to End[3].
        if (origins) b = origins->Begin[b], e = origins->End[e - 1];
        // Ranges can meet once mapped back to the original bytes, so they are joined here; this
        // relies on their coming in ascending order.
        if (!spans.empty() && b <= spans.back().End)
            spans.back().End = std::max(spans.back().End, e);
        else
            spans.push_back({b, e});
    }
    return spans;
}

TFuzzyMatcher::TFuzzyMatcher(std::string_view query, const TMatchOptions& options)
    : FFolding(query, options), FWords(FFolding.Query(query), FFolding.Case()) {}

bool TFuzzyMatcher::Matches(std::string_view text) const {
    return FWords.MatchedBy(FFolding.Text(text));
}

bool TFuzzyMatcher::Narrows(const TMatcher& before) const {
    const auto* b = Same<TFuzzyMatcher>(before);
    return b && FWords.Implies(b->FWords);
}

bool TFuzzyMatcher::SameAs(const TMatcher& other) const {
    const auto* o = Same<TFuzzyMatcher>(other);
    return o && FWords == o->FWords;
}

double TFuzzyMatcher::Score(std::string_view text) const {
    const uint32_t key = TFuzzyWords::RankKey(FWords.Score(FFolding.Text(text)), text.size());
    // A lower key ranks better while Score must be higher for better rows, so the key is
    // subtracted from the largest value: key 0 scores highest. The key uses the length of the
    // original text, not of the folded one.
    return static_cast<double>((1u << TFuzzyWords::kKeyBits) - 1 - key);
}

std::vector<TMatchSpan> TFuzzyMatcher::Spans(std::string_view text) const {
    TFoldOrigins origins;
    // Text returns its argument itself when nothing was folded and leaves origins unfilled;
    // comparing the data pointers tells the two cases apart.
    const std::string_view compared = FFolding.Text(text, &origins);
    return FFolding.Spans(FWords.Ranges(compared),
                          compared.data() == text.data() ? nullptr : &origins);
}

TGlobMatcher::TGlobMatcher(std::string_view query, const TMatchOptions& options)
    : FFolding(query, options), FWords(FFolding.Query(query), FFolding.Case()) {}

bool TGlobMatcher::Matches(std::string_view text) const {
    return FWords.MatchedBy(FFolding.Text(text));
}

bool TGlobMatcher::Narrows(const TMatcher& before) const {
    const auto* b = Same<TGlobMatcher>(before);
    return b && FWords.Implies(b->FWords);
}

bool TGlobMatcher::SameAs(const TMatcher& other) const {
    const auto* o = Same<TGlobMatcher>(other);
    return o && FWords == o->FWords;
}

std::vector<TMatchSpan> TGlobMatcher::Spans(std::string_view text) const {
    TFoldOrigins origins;
    const std::string_view compared = FFolding.Text(text, &origins);
    return FFolding.Spans(FWords.Ranges(compared),
                          compared.data() == text.data() ? nullptr : &origins);
}

TRegexMatcher::TRegexMatcher(std::string_view query, const TMatchOptions& options)
    : FPattern(query, FoldsCase(query, options)) {}

bool TRegexMatcher::SameAs(const TMatcher& other) const {
    const auto* o = Same<TRegexMatcher>(other);
    return o && FPattern == o->FPattern;
}

std::vector<TMatchSpan> TRegexMatcher::Spans(std::string_view text) const {
    // The pattern ran on the text itself, so there are no origins to map through.
    return TFolding::Spans(FPattern.Ranges(text), nullptr);
}

} // namespace chsl::rtl
