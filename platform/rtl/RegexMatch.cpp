// Compiles a pattern with PCRE2 once and searches many texts with it. The constructor leaves
// either compiled code or an error message, and MatchedBy and Ranges both go through Search. The
// code is only read while matching, and each thread writes to match data of its own, so threads
// can share one pattern. The code unit width must be defined before pcre2.h is included.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "rtl/RegexMatch.h"

#include <pcre2.h>

namespace chsl::rtl {

// Sole owner of the compiled code; a copy would free it twice, so copying is deleted.
struct TRegexPattern::TCode {
    pcre2_code* code;
    explicit TCode(pcre2_code* c) : code(c) {}
    TCode(const TCode&) = delete;
    TCode& operator=(const TCode&) = delete;
    ~TCode() { pcre2_code_free(code); }
};

namespace {

// Each thread's match data, made once: one pair of offsets is all a filter asks for.
struct TThreadMatchData {
    // Null when memory runs out; Search then reports no match.
    pcre2_match_data* data = pcre2_match_data_create(1, nullptr);
    TThreadMatchData() = default;
    TThreadMatchData(const TThreadMatchData&) = delete;
    TThreadMatchData& operator=(const TThreadMatchData&) = delete;
    ~TThreadMatchData() { pcre2_match_data_free(data); }
};

pcre2_match_data* MatchData() {
    thread_local TThreadMatchData tData;
    return tData.data;
}

// Whether the pattern is found in text from offset on; its place in range.
bool Search(pcre2_code* code, std::string_view text, size_t offset, TByteRange* range) {
    pcre2_match_data* const data = MatchData();
    if (!data) return false;
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset,
                               0, data, nullptr);
    // Negative covers errors as well as no match. Zero still is a match: the pattern has more
    // groups than the single pair holds, and that pair is the whole match.
    if (rc < 0) return false;
    if (range) {
        const PCRE2_SIZE* const ov = pcre2_get_ovector_pointer(data);
        *range = {static_cast<int>(ov[0]), static_cast<int>(ov[1])};
    }
    return true;
}

} // namespace

TRegexPattern::TRegexPattern(std::string_view pattern, bool caseless)
    : FPattern(pattern), FCaseless(caseless) {
    // Leaves both FCode and FError empty, so an empty pattern is no error.
    if (pattern.empty()) return;
    int error = 0;
    PCRE2_SIZE offset = 0;
    // PCRE2_MATCH_INVALID_UTF lets texts with broken UTF-8 be searched instead of failing with an
    // error.
    const uint32_t options =
        PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | (caseless ? PCRE2_CASELESS : 0u);
    pcre2_code* const code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()),
                                           pattern.size(), options, &error, &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR message[256];
        if (pcre2_get_error_message(error, message, sizeof message) < 0) message[0] = 0;
        FError = reinterpret_cast<const char*>(message);
        FError += " at offset " + std::to_string(offset);
        return;
    }
    // Without a JIT (an unsupported machine, or a system that forbids executable memory) the
    // interpreter matches the same.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    FCode = std::make_shared<const TCode>(code);
}

bool TRegexPattern::MatchedBy(std::string_view text) const {
    // No code means an empty pattern, which takes every text, or one that did not compile, which
    // takes none.
    if (!FCode) return Empty();
    return Search(FCode->code, text, 0, nullptr);
}

TByteRanges TRegexPattern::Ranges(std::string_view text) const {
    TByteRanges ranges;
    if (!FCode) return ranges;
    TByteRange r;
    // The whole text is passed with an offset, so lookbehinds and anchors still see what precedes
    // at. With a* on "baac", the empty match at 0 steps to 1, {1,3} is kept, the empty match at 3
    // steps to 4, and the one at the end stops the loop.
    for (size_t at = 0; at <= text.size() && Search(FCode->code, text, at, &r);) {
        if (r.end > r.begin) {
            ranges.push_back(r);
            at = static_cast<size_t>(r.end);
        } else if (static_cast<size_t>(r.end) < text.size()) {
            // Without this step an empty match would be found again forever; a whole character is
            // skipped so that the next search does not start inside one.
            at = static_cast<size_t>(r.end) + CharLength(text, static_cast<size_t>(r.end));
        } else {
            break;
        }
    }
    return ranges;
}

} // namespace chsl::rtl
