#pragma once
/// @file
/// The matchers (rtl/Matcher.h) of the fuzzy, glob and regular-expression modes, over
/// FuzzyMatch.h, GlobMatch.h and RegexMatch.h. Fuzzy and glob compare the texts as the words
/// mode does: Unicode's case folding (and accents dropped on request, TextFold.h) for a text
/// beyond ASCII, the ASCII folding of their own otherwise; the regular expressions fold case
/// themselves (PCRE2's Unicode caseless matching) and keep accents. With smart case a query
/// holding an upper-case letter keeps case.

#include "rtl/FuzzyMatch.h"
#include "rtl/GlobMatch.h"
#include "rtl/Matcher.h"
#include "rtl/RegexMatch.h"
#include "rtl/TextFold.h"

#include <string>
#include <string_view>
#include <vector>

namespace chsl::rtl {

/// Whether a query in these options compares letters without case.
bool FoldsCase(std::string_view query, const TMatchOptions& options);

/// The form in which a matcher compares texts: the query's, and each text's.
class TFolding {
public:
    TFolding(std::string_view query, const TMatchOptions& options);
    bool Case() const { return FHow.Case; }
    std::string Query(std::string_view query) const;
    /// text as compared: itself when it needs no folding, else folded into this thread's
    /// scratch (valid until the thread's next call), with origins when asked.
    std::string_view Text(std::string_view text, TFoldOrigins* origins = nullptr) const;
    /// Ranges of a compared text as ranges of the text itself.
    static std::vector<TMatchSpan> Spans(const TByteRanges& ranges, const TFoldOrigins* origins);

private:
    TFoldHow FHow;
};

/// Ranked: Score is the alignment's score (FuzzyMatch.h) times 256, plus 255 less the text's
/// length (at most 255), so equal scores put the shorter text first.
class TFuzzyMatcher : public TMatcher {
public:
    TFuzzyMatcher(std::string_view query, const TMatchOptions& options);
    bool TakesAll() const override { return FWords.Empty(); }
    bool Matches(std::string_view text) const override;
    bool Narrows(const TMatcher& before) const override;
    bool SameAs(const TMatcher& other) const override;
    bool Ranked() const override { return true; }
    double Score(std::string_view text) const override;
    std::vector<TMatchSpan> Spans(std::string_view text) const override;
    const TFuzzyWords& Words() const { return FWords; }

private:
    TFolding FFolding;
    TFuzzyWords FWords;
};

class TGlobMatcher : public TMatcher {
public:
    TGlobMatcher(std::string_view query, const TMatchOptions& options);
    bool TakesAll() const override { return FWords.Empty(); }
    bool Matches(std::string_view text) const override;
    bool Narrows(const TMatcher& before) const override;
    bool SameAs(const TMatcher& other) const override;
    std::vector<TMatchSpan> Spans(std::string_view text) const override;

private:
    TFolding FFolding;
    TGlobWords FWords;
};

/// An invalid pattern takes no text; Invalid() tells why (TRegexPattern::Error).
class TRegexMatcher : public TMatcher {
public:
    TRegexMatcher(std::string_view query, const TMatchOptions& options);
    bool TakesAll() const override { return FPattern.Empty(); }
    bool Matches(std::string_view text) const override { return FPattern.MatchedBy(text); }
    bool Narrows(const TMatcher&) const override { return false; }
    bool SameAs(const TMatcher& other) const override;
    std::vector<TMatchSpan> Spans(std::string_view text) const override;
    std::string_view Invalid() const override { return FPattern.Error(); }
    const TRegexPattern& Pattern() const { return FPattern; }

private:
    TRegexPattern FPattern;
};

} // namespace chsl::rtl
