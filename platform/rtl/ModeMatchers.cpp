#include "rtl/ModeMatchers.h"

#include <algorithm>

namespace chsl::rtl {

namespace {

std::vector<TMatchSpan> Spans(const TMatchRanges& ranges) {
    std::vector<TMatchSpan> spans(ranges.size());
    std::transform(ranges.begin(), ranges.end(), spans.begin(), [](const TMatchRange& r) {
        return TMatchSpan{static_cast<size_t>(r.begin), static_cast<size_t>(r.end)};
    });
    return spans;
}

template <class T> const T* Same(const TMatcher& m) {
    return dynamic_cast<const T*>(&m);
}

} // namespace

bool FoldsCase(std::string_view query, const TMatchOptions& options) {
    return !options.SmartCase ||
           std::none_of(query.begin(), query.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

TFuzzyMatcher::TFuzzyMatcher(std::string_view query, const TMatchOptions& options)
    : FWords(query, FoldsCase(query, options)) {}

bool TFuzzyMatcher::Narrows(const TMatcher& before) const {
    const auto* b = Same<TFuzzyMatcher>(before);
    return b && FWords.Implies(b->FWords);
}

bool TFuzzyMatcher::SameAs(const TMatcher& other) const {
    const auto* o = Same<TFuzzyMatcher>(other);
    return o && FWords == o->FWords;
}

double TFuzzyMatcher::Score(std::string_view text) const {
    const uint32_t key = TFuzzyWords::RankKey(FWords.Score(text), text.size());
    return static_cast<double>((1u << TFuzzyWords::kKeyBits) - 1 - key);
}

std::vector<TMatchSpan> TFuzzyMatcher::Spans(std::string_view text) const {
    return rtl::Spans(FWords.Ranges(text));
}

TGlobMatcher::TGlobMatcher(std::string_view query, const TMatchOptions& options)
    : FWords(query, FoldsCase(query, options)) {}

bool TGlobMatcher::Narrows(const TMatcher& before) const {
    const auto* b = Same<TGlobMatcher>(before);
    return b && FWords.Implies(b->FWords);
}

bool TGlobMatcher::SameAs(const TMatcher& other) const {
    const auto* o = Same<TGlobMatcher>(other);
    return o && FWords == o->FWords;
}

std::vector<TMatchSpan> TGlobMatcher::Spans(std::string_view text) const {
    return rtl::Spans(FWords.Ranges(text));
}

TRegexMatcher::TRegexMatcher(std::string_view query, const TMatchOptions& options)
    : FPattern(query, FoldsCase(query, options)) {}

bool TRegexMatcher::SameAs(const TMatcher& other) const {
    const auto* o = Same<TRegexMatcher>(other);
    return o && FPattern == o->FPattern;
}

std::vector<TMatchSpan> TRegexMatcher::Spans(std::string_view text) const {
    return rtl::Spans(FPattern.Ranges(text));
}

} // namespace chsl::rtl
