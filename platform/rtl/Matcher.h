#pragma once
/// @file
/// The test a filtered list puts to each of its rows: built once from the filter text and the
/// options (MakeMatcher), then asked about many texts, from several threads at once.
///
/// A mode is one TMatcher subclass and one entry in the table of Matcher.cpp (MatchModeBuilt,
/// rtl/MatchMode.h, then says it is there). What each call must do:
/// - Matches(text): whether the row is shown. Called on the helper threads at the same time for
///   different texts: it must not change the matcher (keep scratch memory thread-local). texts
///   are bytes, UTF-8 where valid; bytes that are not valid UTF-8 match byte for byte.
/// - TakesAll(): true when the query takes every row as it is (no words, an empty pattern):
///   then no rows are scanned or kept and the list shows all of them in their order.
/// - Narrows(before): true only when every text this matcher takes, before takes too (so only
///   before's rows need a look). False whenever unsure: it costs a full scan, never a wrong
///   row. Called with matchers of any mode.
/// - SameAs(other): true only when both take exactly the same texts, with the same scores and
///   spans (the shown rows are then kept as they are).
/// - Ranked(): whether rows are shown by Score, best first, ties in list order. Score(text) is
///   called only for texts that Matches takes, on the helper threads too; higher is better.
/// - Spans(text): the byte ranges of text that matched, ascending and not overlapping, for
///   highlighting a visible row (called on the UI thread for a screenful of rows; may be slow).
///   Empty for a text that Matches does not take.
/// - Invalid(): why the query takes no text when the mode cannot use it (a regular expression
///   that does not compile: the library's message with the offset), for the filter line to
///   show; empty otherwise.

#include "rtl/MatchMode.h"
#include "rtl/Namespaces.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace chsl::rtl {

class TMatcher {
public:
    virtual ~TMatcher() = default;
    virtual bool TakesAll() const = 0;
    virtual bool Matches(std::string_view text) const = 0;
    virtual bool Narrows(const TMatcher& before) const = 0;
    virtual bool SameAs(const TMatcher& other) const = 0;
    virtual bool Ranked() const { return false; }
    virtual double Score(std::string_view) const { return 0; }
    virtual std::vector<TMatchSpan> Spans(std::string_view text) const = 0;
    virtual std::string_view Invalid() const { return {}; }
};

/// The matcher of query in options.Mode. Never throws for any query: a query that the mode
/// cannot use (an unfinished pattern) gives a matcher that takes no text. A mode that is not
/// built gives the words matcher.
std::unique_ptr<TMatcher> MakeMatcher(std::string_view query, const TMatchOptions& options);

} // namespace chsl::rtl
