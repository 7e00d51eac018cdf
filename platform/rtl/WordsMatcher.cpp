#include "rtl/WordsMatcher.h"

#include <algorithm>
#include <cstring>

namespace chsl::rtl {

namespace {

bool Holds(std::string_view hay, std::string_view needle) {
    if (needle.size() > hay.size()) return false;
    return memmem(hay.data(), hay.size(), needle.data(), needle.size()) != nullptr;
}

// Scratch memory of the thread that matches: the folded text of the row looked at.
thread_local std::string tFolded;

} // namespace

// A query holding an upper-case letter, with smart case, keeps its case; so do the texts.
TWordsMatcher::TWordsMatcher(std::string_view query, const TMatchOptions& options)
    : FHow{!(options.SmartCase && HasUpperCase(query)), options.IgnoreAccents} {
    for (size_t at = 0; at < query.size();) {
        const size_t end = std::min(query.find(' ', at), query.size());
        if (end > at) {
            TWord w;
            FoldText(query.substr(at, end - at), FHow, w.Key);
            FoldText(w.Key, {true, false}, w.Folded);
            if (FHow.Case && !w.Key.empty() && !HasNonAscii(w.Key)) w.Ascii.emplace(w.Key);
            if (!w.Key.empty()) FWords.push_back(std::move(w));
        }
        at = end + 1;
    }
    std::sort(FWords.begin(), FWords.end(), [](const TWord& a, const TWord& b) {
        return a.Key.size() != b.Key.size() ? a.Key.size() > b.Key.size() : a.Key < b.Key;
    });
    FWords.erase(std::unique(FWords.begin(), FWords.end(),
                             [](const TWord& a, const TWord& b) { return a.Key == b.Key; }),
                 FWords.end());
}

// The word in the text as it is: an ASCII word of a folding query with ASCII case folded, a
// word of a case-sensitive query byte for byte. Found there, it is found in the folded text
// too (folding keeps every ASCII character, and a case-sensitive form without accents is the
// text itself).
bool TWordsMatcher::FoundRaw(const TWord& w, std::string_view text, bool& nonAscii) const {
    if (w.Ascii) return w.Ascii->FoundIn(text, nonAscii);
    if (!FHow.Case && Holds(text, w.Key)) return true;
    nonAscii = HasNonAscii(text);
    return false;
}

// A text of ASCII only folds to ASCII only, letters to the lower case: then the raw search has
// the answer, and only a text beyond ASCII is folded (once, for all the words that need it).
bool TWordsMatcher::Matches(std::string_view text) const {
    bool folded = false;
    for (const TWord& w : FWords) {
        bool nonAscii = true;
        if (folded ? Holds(tFolded, w.Key) : FoundRaw(w, text, nonAscii)) continue;
        if (folded || !nonAscii || !FHow.Any()) return false;
        FoldText(text, FHow, tFolded);
        folded = true;
        if (!Holds(tFolded, w.Key)) return false;
    }
    return true;
}

// Each of before's words lies within one of these: then a text holding these holds before's.
// A case-sensitive text holds its folded words too, not the other way round.
bool TWordsMatcher::Narrows(const TMatcher& before) const {
    if (before.TakesAll()) return true;
    const auto* b = dynamic_cast<const TWordsMatcher*>(&before);
    if (!b || b->FHow.Accents != FHow.Accents) return false;
    if (b->CaseSensitive() && !CaseSensitive()) return false;
    const bool folded = !b->CaseSensitive();
    return std::all_of(b->FWords.begin(), b->FWords.end(), [&](const TWord& o) {
        return std::any_of(FWords.begin(), FWords.end(), [&](const TWord& w) {
            return (folded ? w.Folded : w.Key).find(o.Key) != std::string::npos;
        });
    });
}

bool TWordsMatcher::SameAs(const TMatcher& other) const {
    const auto* o = dynamic_cast<const TWordsMatcher*>(&other);
    if (!o || o->FHow.Case != FHow.Case || o->FHow.Accents != FHow.Accents) return false;
    return std::equal(FWords.begin(), FWords.end(), o->FWords.begin(), o->FWords.end(),
                      [](const TWord& a, const TWord& b) { return a.Key == b.Key; });
}

// Found in the folded text, mapped back to the characters of the text that made them.
std::vector<TMatchSpan> TWordsMatcher::Spans(std::string_view text) const {
    if (FWords.empty() || !Matches(text)) return {};
    std::string folded;
    TFoldOrigins origins;
    FoldText(text, FHow, folded, &origins);
    std::vector<TMatchSpan> found, spans;
    for (const TWord& w : FWords)
        AddOccurrences(folded, w.Key, found);
    for (const TMatchSpan& s : found)
        spans.push_back({origins.Begin[s.Begin], origins.End[s.End - 1]});
    JoinSpans(spans);
    return spans;
}

bool TExactMatcher::Matches(std::string_view text) const {
    return Holds(text, FQuery);
}

bool TExactMatcher::Narrows(const TMatcher& before) const {
    if (before.TakesAll()) return true;
    const auto* b = dynamic_cast<const TExactMatcher*>(&before);
    return b && FQuery.find(b->FQuery) != std::string::npos;
}

bool TExactMatcher::SameAs(const TMatcher& other) const {
    const auto* o = dynamic_cast<const TExactMatcher*>(&other);
    return o && o->FQuery == FQuery;
}

std::vector<TMatchSpan> TExactMatcher::Spans(std::string_view text) const {
    std::vector<TMatchSpan> spans;
    if (!FQuery.empty()) AddOccurrences(text, FQuery, spans);
    return spans;
}

void AddOccurrences(std::string_view hay, std::string_view needle, std::vector<TMatchSpan>& out) {
    for (size_t at = hay.find(needle); at != std::string_view::npos;
         at = hay.find(needle, at + needle.size()))
        out.push_back({at, at + needle.size()});
}

void JoinSpans(std::vector<TMatchSpan>& spans) {
    std::sort(spans.begin(), spans.end(),
              [](const TMatchSpan& a, const TMatchSpan& b) { return a.Begin < b.Begin; });
    size_t kept = 0;
    for (const TMatchSpan& s : spans) {
        if (kept > 0 && s.Begin <= spans[kept - 1].End)
            spans[kept - 1].End = std::max(spans[kept - 1].End, s.End);
        else
            spans[kept++] = s;
    }
    spans.resize(kept);
}

} // namespace chsl::rtl
