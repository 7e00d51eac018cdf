/*
 * Turns a mode into a matcher through one table of modes and factory functions. MakeMatcher and
 * MatchModeBuilt both look a mode up with EntryOf, so what is reported as built and what is made
 * come from the same entries. The table is constant, so lookups share no changing state.
 */
#include "rtl/Matcher.h"

#include "rtl/ModeMatchers.h"
#include "rtl/WordsMatcher.h"

#include <iterator>

namespace chsl::rtl {

namespace {

using TMakeMatcher = std::unique_ptr<TMatcher> (*)(std::string_view, const TMatchOptions&);

struct TModeEntry {
    TMatchMode Mode;
    TMakeMatcher Make;
};

// The modes of this build, each with the function that makes its matcher.
const TModeEntry kModes[] = {
    {mmWords,
     [](std::string_view q, const TMatchOptions& o) -> std::unique_ptr<TMatcher> {
         return std::make_unique<TWordsMatcher>(q, o);
     }},
    {mmExact,
     [](std::string_view q, const TMatchOptions&) -> std::unique_ptr<TMatcher> {
         // The options are not passed on, so smart case and accent dropping have no effect in this
         // mode.
         return std::make_unique<TExactMatcher>(q);
     }},
    {mmFuzzy,
     [](std::string_view q, const TMatchOptions& o) -> std::unique_ptr<TMatcher> {
         return std::make_unique<TFuzzyMatcher>(q, o);
     }},
    {mmGlob,
     [](std::string_view q, const TMatchOptions& o) -> std::unique_ptr<TMatcher> {
         return std::make_unique<TGlobMatcher>(q, o);
     }},
    {mmRegex,
     [](std::string_view q, const TMatchOptions& o) -> std::unique_ptr<TMatcher> {
         return std::make_unique<TRegexMatcher>(q, o);
     }},
};

const TModeEntry* EntryOf(TMatchMode mode) {
    for (const TModeEntry& e : kModes)
        if (e.Mode == mode) return &e;
    return nullptr;
}

} // namespace

std::unique_ptr<TMatcher> MakeMatcher(std::string_view query, const TMatchOptions& options) {
    const TModeEntry* e = EntryOf(options.Mode);
    // A mode without an entry gets the first one, so the words mode must stay at the top of the
    // table.
    return (e ? e : &kModes[0])->Make(query, options);
}

bool MatchModeBuilt(TMatchMode mode) {
    return EntryOf(mode) != nullptr;
}

} // namespace chsl::rtl
