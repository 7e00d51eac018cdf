#pragma once
// The list box's columns: the titles, the character between fields, the fields shown and the
// fields the filter looks at. Internal: only the list box's own sources include it.

#include "controls/StdCtrls.h"
#include "rtl/Matcher.h"

#include <memory>

#include <string>
#include <vector>

namespace chsl::controls {

// The matcher of a filter that looks at some fields of each item only: inner asks about
// those fields, joined by a newline (which no filter word holds, so no word matches across two
// fields); consecutive fields are one piece of the item, read in place. Spans come back in the
// item's bytes. No fields: inner itself.
std::unique_ptr<TMatcher> FieldMatcher(std::unique_ptr<TMatcher> inner, std::vector<int> fields,
                                       std::string delimiter);

struct TListBox::TColumnState {
    TStringList Titles;
    int Delimiter = '\t';
    std::string DelimiterBytes = "\t"; // its UTF-8
    AnsiString ShownText, MatchText;
    std::vector<int> Shown, Match; // parsed; empty: the defaults
};

} // namespace chsl::controls
