#pragma once
// The filter's own modes on the matcher interface: words (every word of the query anywhere in
// the row, case folded for all of Unicode, optionally without accents or, with smart case,
// case-sensitive) and exact (the whole query, byte for byte).

#include "rtl/AsciiSearch.h"
#include "rtl/Matcher.h"
#include "rtl/TextFold.h"

#include <optional>
#include <string>
#include <vector>

namespace chsl::rtl {

class TWordsMatcher final : public TMatcher {
public:
    TWordsMatcher(std::string_view query, const TMatchOptions& options);
    bool TakesAll() const override { return FWords.empty(); }
    bool Matches(std::string_view text) const override;
    bool Narrows(const TMatcher& before) const override;
    bool SameAs(const TMatcher& other) const override;
    std::vector<TMatchSpan> Spans(std::string_view text) const override;
    bool CaseSensitive() const { return !FHow.Case; }

private:
    struct TWord {
        std::string Key;                 ///< the word in the form texts are compared in
        std::string Folded;              ///< Key case folded too (for Narrows)
        std::optional<TAsciiWord> Ascii; ///< an ASCII word of a case-folding query
    };
    bool FoundRaw(const TWord& w, std::string_view text, bool& nonAscii) const;

    TFoldHow FHow;
    std::vector<TWord> FWords; ///< each once, longest first
};

class TExactMatcher final : public TMatcher {
public:
    explicit TExactMatcher(std::string_view query) : FQuery(query) {}
    bool TakesAll() const override { return FQuery.empty(); }
    bool Matches(std::string_view text) const override;
    bool Narrows(const TMatcher& before) const override;
    bool SameAs(const TMatcher& other) const override;
    std::vector<TMatchSpan> Spans(std::string_view text) const override;

private:
    std::string FQuery;
};

/// Every place where needle occurs in hay, without overlaps, as spans (shifted by none).
void AddOccurrences(std::string_view hay, std::string_view needle, std::vector<TMatchSpan>& out);

/// spans ascending, overlapping or touching ones joined.
void JoinSpans(std::vector<TMatchSpan>& spans);

} // namespace chsl::rtl
