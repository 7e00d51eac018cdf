#pragma once
/// @file
/// The matchers (rtl/Matcher.h) of the fuzzy, glob and regular-expression modes, over
/// FuzzyMatch.h, GlobMatch.h and RegexMatch.h. Letters fold as those say, unless the options'
/// smart case finds an upper-case letter in the query.

#include "rtl/FuzzyMatch.h"
#include "rtl/GlobMatch.h"
#include "rtl/Matcher.h"
#include "rtl/RegexMatch.h"

#include <string>
#include <string_view>
#include <vector>

namespace chsl::rtl {

/// Whether a query in these options compares letters without case.
bool FoldsCase(std::string_view query, const TMatchOptions& options);

/// Ranked: Score is the alignment's score (FuzzyMatch.h) times 256, plus 255 less the text's
/// length (at most 255), so equal scores put the shorter text first.
class TFuzzyMatcher : public TMatcher {
public:
    TFuzzyMatcher(std::string_view query, const TMatchOptions& options);
    bool TakesAll() const override { return FWords.Empty(); }
    bool Matches(std::string_view text) const override { return FWords.MatchedBy(text); }
    bool Narrows(const TMatcher& before) const override;
    bool SameAs(const TMatcher& other) const override;
    bool Ranked() const override { return true; }
    double Score(std::string_view text) const override;
    std::vector<TMatchSpan> Spans(std::string_view text) const override;
    const TFuzzyWords& Words() const { return FWords; }

private:
    TFuzzyWords FWords;
};

class TGlobMatcher : public TMatcher {
public:
    TGlobMatcher(std::string_view query, const TMatchOptions& options);
    bool TakesAll() const override { return FWords.Empty(); }
    bool Matches(std::string_view text) const override { return FWords.MatchedBy(text); }
    bool Narrows(const TMatcher& before) const override;
    bool SameAs(const TMatcher& other) const override;
    std::vector<TMatchSpan> Spans(std::string_view text) const override;

private:
    TGlobWords FWords;
};

/// An invalid pattern takes no text; Pattern() tells why (TRegexPattern::Error).
class TRegexMatcher : public TMatcher {
public:
    TRegexMatcher(std::string_view query, const TMatchOptions& options);
    bool TakesAll() const override { return FPattern.Empty(); }
    bool Matches(std::string_view text) const override { return FPattern.MatchedBy(text); }
    bool Narrows(const TMatcher&) const override { return false; }
    bool SameAs(const TMatcher& other) const override;
    std::vector<TMatchSpan> Spans(std::string_view text) const override;
    const TRegexPattern& Pattern() const { return FPattern; }

private:
    TRegexPattern FPattern;
};

} // namespace chsl::rtl
