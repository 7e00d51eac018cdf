/*
 * Finds a filter's words in a text and reports the stretches they cover. The places of all words
 * go into one list, whose starts begin anew with each word, so WordRanges sorts it before joining
 * neighbours in a single pass. A word that is not found adds nothing.
 */
#include "rtl/MatchRanges.h"

#include "rtl/FoldCase.h"

#include <algorithm>

namespace chsl::rtl {

namespace {

// word must already be folded, since only the text's bytes go through kFoldCase, and at +
// word.size() must not exceed text.size().
bool FoldedAt(std::string_view text, size_t at, const std::string& word) {
    for (size_t k = 0; k < word.size(); ++k)
        if (kFoldCase[text[at + k]] != static_cast<unsigned char>(word[k])) return false;
    return true;
}

// Every place of one word, overlapping ones too ("aa" lies at 0 and 1 in "aaa").
void AddPlaces(std::string_view text, const std::string& word, std::vector<TMatchRange>& out) {
    if (word.empty() || word.size() > text.size()) return;
    for (size_t at = 0; at + word.size() <= text.size(); ++at)
        if (FoldedAt(text, at, word)) out.push_back({at, word.size()});
}

} // namespace

std::vector<TMatchRange> WordRanges(const TFilterWords& words, std::string_view text) {
    std::vector<TMatchRange> found;
    for (int i = 0; i < words.Count(); ++i)
        AddPlaces(text, words.Word(i).Text(), found);
    std::sort(found.begin(), found.end(),
              [](const TMatchRange& a, const TMatchRange& b) { return a.Start < b.Start; });
    std::vector<TMatchRange> joined;
    for (const TMatchRange& r : found) {
        if (!joined.empty() && r.Start <= joined.back().Start + joined.back().Length) {
            TMatchRange& last = joined.back();
            // For "aa" in "aaa", {0,2} and {1,2} give max(2, 3) - 0 = 3. The maximum keeps a long
            // range whole when a shorter one lies inside it.
            last.Length = std::max(last.Start + last.Length, r.Start + r.Length) - last.Start;
        } else {
            joined.push_back(r);
        }
    }
    return joined;
}

} // namespace chsl::rtl
