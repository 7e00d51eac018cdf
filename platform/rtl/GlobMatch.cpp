#include "rtl/GlobMatch.h"

#include "rtl/FoldCase.h"

#include <algorithm>

namespace chsl::rtl {

namespace {

std::string Folded(std::string_view s, bool fold) {
    std::string out(s);
    if (fold)
        for (char& c : out)
            c = static_cast<char>(kFoldCase[c]);
    return out;
}

char32_t OtherCase(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    return c;
}

// The character at word[at] (an escaped one when `\` stands there), as a code point; at moves
// past it.
char32_t TakeClassChar(std::string_view word, size_t& at) {
    if (word[at] == '\\' && at + 1 < word.size()) ++at;
    size_t length;
    const char32_t c = DecodeChar(word, at, length);
    at += length;
    return c;
}

} // namespace

// `[` opens a class when a `]` closes it; a `]` right after the opening (and its `!` or `^`)
// is a member, as in the shell's globs.
TGlobWords::TWord TGlobWords::Parse(std::string_view word, bool fold) {
    TWord w;
    for (size_t at = 0; at < word.size();) {
        const char c = word[at];
        if (c == '*') {
            if (w.empty() || w.back().kind != TToken::Star) w.push_back({TToken::Star, {}, {}});
            ++at;
            continue;
        }
        if (c == '?') {
            w.push_back({TToken::Any, {}, {}});
            ++at;
            continue;
        }
        if (c == '[') {
            TToken t{TToken::Class, {}, {}};
            size_t k = at + 1;
            if (k < word.size() && (word[k] == '!' || word[k] == '^')) t.negated = true, ++k;
            bool closed = false;
            for (bool firstMember = true; k < word.size(); firstMember = false) {
                if (word[k] == ']' && !firstMember) {
                    closed = true;
                    ++k;
                    break;
                }
                const char32_t lo = TakeClassChar(word, k);
                char32_t hi = lo;
                if (k + 1 < word.size() && word[k] == '-' && word[k + 1] != ']') {
                    ++k;
                    hi = TakeClassChar(word, k);
                }
                if (lo != kNoCodePoint && hi != kNoCodePoint && lo <= hi) t.set.push_back({lo, hi});
            }
            if (closed) {
                w.push_back(std::move(t));
                at = k;
                continue;
            }
        }
        if (c == '\\' && at + 1 < word.size()) ++at;
        const size_t length = CharLength(word, at);
        w.push_back({TToken::Char, Folded(word.substr(at, length), fold), {}});
        at += length;
    }
    // Found anywhere: stars at the ends ask for nothing.
    if (!w.empty() && w.back().kind == TToken::Star) w.pop_back();
    if (!w.empty() && w.front().kind == TToken::Star) w.erase(w.begin());
    return w;
}

TGlobWords::TGlobWords(std::string_view query, bool foldCase) : FFold(foldCase) {
    for (size_t at = 0; at < query.size();) {
        const size_t end = std::min(query.find(' ', at), query.size());
        if (end > at) {
            TWord w = Parse(query.substr(at, end - at), FFold);
            if (!w.empty() && std::find(FWords.begin(), FWords.end(), w) == FWords.end())
                FWords.push_back(std::move(w));
        }
        at = end + 1;
    }
}

bool TGlobWords::InClass(const TToken& t, char32_t c) const {
    auto in = [&](char32_t x) {
        return std::any_of(t.set.begin(), t.set.end(),
                           [x](const auto& r) { return x >= r.first && x <= r.second; });
    };
    return in(c) || (FFold && OtherCase(c) != c && in(OtherCase(c)));
}

size_t TGlobWords::MatchOne(const TToken& t, std::string_view text, size_t at) const {
    switch (t.kind) {
    case TToken::Char: {
        if (text.size() - at < t.text.size()) return 0;
        for (size_t k = 0; k < t.text.size(); ++k) {
            const char b = FFold ? static_cast<char>(kFoldCase[text[at + k]]) : text[at + k];
            if (b != t.text[k]) return 0;
        }
        return t.text.size();
    }
    case TToken::Any:
        return CharLength(text, at);
    case TToken::Class: {
        size_t length;
        const char32_t c = DecodeChar(text, at, length);
        return (c != kNoCodePoint && InClass(t, c)) != t.negated ? length : 0;
    }
    case TToken::Star:
        break;
    }
    return 0;
}

// The word against the text with a star before it: on a mismatch, the last star seen takes
// one more character and the pieces after it are tried again. Each star's pieces are placed
// at their first place, which finds a match when there is one; while no star of the word was
// passed, the implicit first star's retries move the match's start.
// From at on, the first place where t may match: a plain character's first byte, when that is
// one that starts a character (never inside one), found by a plain scan; else at itself.
size_t TGlobWords::NextPlace(const TToken& t, std::string_view text, size_t at) const {
    if (t.kind != TToken::Char) return at;
    const auto first = static_cast<unsigned char>(t.text[0]);
    if (first >= 0x80 && first < 0xC2) return at;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (FFold)
        while (at < text.size() && kFoldCase.t[bytes[at]] != first)
            ++at;
    else
        while (at < text.size() && bytes[at] != first)
            ++at;
    return at;
}

bool TGlobWords::Find(const TWord& w, std::string_view text, TByteRange& found) const {
    size_t p = 0, at = NextPlace(w[0], text, 0), starP = 0, starAt = at, start = at;
    bool leading = true;
    for (;;) {
        if (p == w.size()) {
            found = {static_cast<int>(start), static_cast<int>(at)};
            return true;
        }
        if (w[p].kind == TToken::Star) {
            starP = ++p;
            starAt = at;
            leading = false;
            continue;
        }
        if (at < text.size()) {
            if (const size_t length = MatchOne(w[p], text, at)) {
                at += length;
                ++p;
                continue;
            }
        }
        if (starAt >= text.size()) return false;
        starAt += CharLength(text, starAt);
        starAt = NextPlace(w[starP], text, starAt);
        at = starAt;
        p = starP;
        if (leading) start = starAt;
    }
}

bool TGlobWords::MatchedBy(std::string_view text) const {
    TByteRange r;
    return std::all_of(FWords.begin(), FWords.end(),
                       [&](const TWord& w) { return Find(w, text, r); });
}

TByteRanges TGlobWords::Ranges(std::string_view text) const {
    TByteRanges ranges;
    for (const TWord& w : FWords) {
        TByteRange r;
        if (!Find(w, text, r)) return {};
        ranges.push_back(r);
    }
    JoinRanges(ranges);
    return ranges;
}

bool TGlobWords::Implies(const TGlobWords& before) const {
    if (FFold != before.FFold) return false;
    return std::all_of(before.FWords.begin(), before.FWords.end(), [&](const TWord& b) {
        return std::any_of(FWords.begin(), FWords.end(), [&](const TWord& w) {
            return std::search(w.begin(), w.end(), b.begin(), b.end()) != w.end();
        });
    });
}

} // namespace chsl::rtl
