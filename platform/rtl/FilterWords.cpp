#include "rtl/FilterWords.h"

#include "rtl/Assert.h"
#include "rtl/FoldCase.h"

#include <algorithm>

// A byte with the 0x20 bit set in its folded first byte is looked for with that bit or-ed in:
// this maps both cases of a letter onto the lower one, and lets through a few other bytes
// (0x0D for '-'), which the full comparison then turns down. Any other byte folds only to
// itself and is compared as it is.
TFoldedWord::TFoldedWord(std::string_view word) : FText(word.size(), '\0') {
    CHSL_ASSERT(!word.empty(), "a filter word is never empty");
    std::transform(word.begin(), word.end(), FText.begin(),
                   [](char c) { return static_cast<char>(kFoldCase[c]); });
    FFirst = static_cast<unsigned char>(FText[0]);
    FMask = FFirst & 0x20u;
}

bool TFoldedWord::FoundIn(std::string_view text) const {
    const size_t n = FText.size();
    if (text.size() < n) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const last = p + (text.size() - n);
    const auto* const w = reinterpret_cast<const unsigned char*>(FText.data());
    for (; p <= last; ++p) {
        if ((*p | FMask) != FFirst) continue;
        size_t k = 0;
        while (k < n && kFoldCase.t[p[k]] == w[k])
            ++k;
        if (k == n) return true;
    }
    return false;
}

TFilterWords::TFilterWords(std::string_view query) {
    for (size_t at = 0; at < query.size();) {
        const size_t end = std::min(query.find(' ', at), query.size());
        if (end > at) FWords.emplace_back(query.substr(at, end - at));
        at = end + 1;
    }
    std::sort(FWords.begin(), FWords.end(), [](const TFoldedWord& a, const TFoldedWord& b) {
        return a.Text().size() != b.Text().size() ? a.Text().size() > b.Text().size()
                                                  : a.Text() < b.Text();
    });
    FWords.erase(std::unique(FWords.begin(), FWords.end()), FWords.end());
    if (!FWords.empty()) FMinLength = FWords.front().Text().size();
}

bool TFilterWords::MatchedBy(std::string_view text) const {
    if (text.size() < FMinLength) return false;
    for (const TFoldedWord& w : FWords)
        if (!w.FoundIn(text)) return false;
    return true;
}

bool TFilterWords::Implies(const TFilterWords& other) const {
    return std::all_of(other.FWords.begin(), other.FWords.end(), [&](const TFoldedWord& o) {
        return std::any_of(FWords.begin(), FWords.end(), [&](const TFoldedWord& w) {
            return w.Text().find(o.Text()) != std::string::npos;
        });
    });
}
