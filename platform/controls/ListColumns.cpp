// The list box's columns: fields of items, the lists of fields, and the column settings.
#include "controls/ListColumns.h"

#include "rtl/Assert.h"

#include <algorithm>
#include <charconv>

namespace chsl::controls {

namespace {

// Bounds each number in a field list, so a range such as 1-4096 expands to a few thousand entries
// at most, and the n + 1 steps over field numbers cannot overflow.
constexpr int kMostField = 4096;

// Expects a code point that IsFieldDelimiter accepts; both callers check first. Each branch puts
// the top bits in the lead byte and six bits in each following byte: 0xA7 gives 0xC2 (0xC0 | 2),
// then 0xA7 (0x80 | 0x27).
std::string Utf8Of(int c) {
    const auto u = static_cast<unsigned>(c);
    std::string s;
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (u >> 18));
        s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
    return s;
}

// Where field n (from 1) starts in item, or npos when the item has fewer fields.
size_t FieldStart(std::string_view item, int n, std::string_view delimiter) {
    size_t at = 0;
    for (int k = 1; k < n; ++k) {
        const size_t next = item.find(delimiter, at);
        if (next == std::string_view::npos) return std::string_view::npos;
        // This may equal the item's size: an item ending in a delimiter has one more field, which
        // is empty. The delimiter must not be empty, or the search would stay in place.
        at = next + delimiter.size();
    }
    return at;
}

// Field n, or with rest, everything from field n on.
std::string_view FieldText(std::string_view item, int n, std::string_view delimiter, bool rest) {
    const size_t start = FieldStart(item, n, delimiter);
    if (start == std::string_view::npos) return {};
    const std::string_view from = item.substr(start);
    // Without another delimiter, find gives npos and substr keeps everything to the end, so the
    // last field needs no case of its own.
    return rest ? from : from.substr(0, from.find(delimiter));
}

// Consecutive fields in ascending order, such as 2,3,4.
bool Consecutive(const std::vector<int>& fields) {
    // An empty list also counts as consecutive, so a caller that then reads front() must rule it
    // out first.
    for (size_t k = 1; k < fields.size(); ++k)
        if (fields[k] != fields[k - 1] + 1) return false;
    return true;
}

std::optional<int> FieldNumber(std::string_view text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be the number: "3x" stops early and is refused. from_chars takes a
    // minus sign, so the second half of "1--3" parses as -3 and falls to n < 1.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 1 ||
        n > kMostField)
        return std::nullopt;
    return n;
}

} // namespace

bool IsFieldDelimiter(int c) {
    // Zero and the surrogate range are refused; surrogates have no valid UTF-8 form.
    return c >= 1 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

std::string_view ItemField(std::string_view item, int n, int delimiter) {
    if (n < 1 || !IsFieldDelimiter(delimiter)) return {};
    // The encoded delimiter is a temporary, but the returned view points into item, so it outlives
    // this statement.
    return FieldText(item, n, Utf8Of(delimiter), false);
}

// Reads numbers and ranges split by commas: "2,4-6" gives 2, 4, 5, 6. Order and duplicates are
// kept. Empty text is a valid empty list, while one bad part refuses the whole text.
std::optional<std::vector<int>> ParseFieldList(std::string_view text) {
    std::vector<int> fields;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        const size_t dash = part.find('-');
        const std::optional<int> first = FieldNumber(part.substr(0, dash));
        // A part without a dash is a range of one, so the same checks and loop serve both forms.
        const std::optional<int> last =
            dash == std::string_view::npos ? first : FieldNumber(part.substr(dash + 1));
        if (!first || !last || *last < *first) return std::nullopt;
        for (int n = *first; n <= *last; ++n)
            fields.push_back(n);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (text.empty()) return std::nullopt; // a trailing comma
    }
    return fields;
}

// ---- what the filter looks at

namespace {

// Offsets rather than views, so that Spans can turn positions in the joined text back into
// positions in the item.
struct TPiece {
    size_t At, Size; // in the item
};

// The pieces of an item that the filter looks at: the chosen fields, or one piece from the
// first to the last of consecutive ones. Fields the item does not have are empty.
void PiecesOf(std::string_view item, const std::vector<int>& fields, std::string_view delimiter,
              std::vector<TPiece>& out) {
    out.clear();
    const auto piece = [&](int first, int last) {
        const size_t start = FieldStart(item, first, delimiter);
        // A missing field still takes its place in the list, as an empty piece at the item's end,
        // which keeps the pieces in step with the fields.
        if (start == std::string_view::npos) return out.push_back({item.size(), 0});
        const size_t lastStart = FieldStart(item, last, delimiter);
        // When the item runs out before the last field, the piece goes to its end: fields 2 to 4
        // of "a,b,c", split at commas, give "b,c".
        const size_t end = lastStart == std::string_view::npos
                               ? item.size()
                               : std::min(item.find(delimiter, lastStart), item.size());
        out.push_back({start, end - start});
    };
    // The piece keeps the delimiters between its fields, so the inner matcher can match across
    // them. front() relies on FieldMatcher never building this matcher with an empty list.
    if (Consecutive(fields)) return piece(fields.front(), fields.back());
    for (const int n : fields)
        piece(n, n);
}

class TFieldMatcher : public TMatcher {
public:
    TFieldMatcher(std::unique_ptr<TMatcher> inner, std::vector<int> fields, std::string delimiter)
        : FInner(std::move(inner)), FFields(std::move(fields)), FDelimiter(std::move(delimiter)) {}

    bool TakesAll() const override { return FInner->TakesAll(); }
    bool Matches(std::string_view text) const override { return FInner->Matches(Looked(text)); }
    // Two filters compare only if they look at the same text. With other fields or another
    // delimiter, an item that failed before could match now, so the answer is no.
    bool Narrows(const TMatcher& before) const override {
        const auto* b = dynamic_cast<const TFieldMatcher*>(&before);
        return b && SameFields(*b) && FInner->Narrows(*b->FInner);
    }
    bool SameAs(const TMatcher& other) const override {
        const auto* o = dynamic_cast<const TFieldMatcher*>(&other);
        return o && SameFields(*o) && FInner->SameAs(*o->FInner);
    }
    bool Ranked() const override { return FInner->Ranked(); }
    double Score(std::string_view text) const override { return FInner->Score(Looked(text)); }
    // The spans of the joined text, cut at the pieces' ends and moved to the item's bytes.
    std::vector<TMatchSpan> Spans(std::string_view text) const override {
        std::vector<TPiece> pieces;
        PiecesOf(text, FFields, FDelimiter, pieces);
        std::string joined;
        const std::string_view looked = Join(text, pieces, joined);
        std::vector<TMatchSpan> spans;
        for (const TMatchSpan& s : FInner->Spans(looked)) {
            size_t at = 0; // where the piece starts in the joined text
            for (const TPiece& p : pieces) {
                // With tabs between fields, fields 1 and 3 of "ab\tcd\tef" join as "ab\nef". An
                // inner span 3 to 5 misses the first piece (3 to 2 is empty) and, with the second
                // starting at 3 in the joined text and 6 in the item, becomes 6 to 8.
                const size_t first = std::max(s.Begin, at), last = std::min(s.End, at + p.Size);
                if (first < last) spans.push_back({p.At + first - at, p.At + last - at});
                // The extra one steps over the newline that Join puts between pieces.
                at += p.Size + 1;
            }
        }
        return spans;
    }

private:
    bool SameFields(const TFieldMatcher& o) const {
        return FFields == o.FFields && FDelimiter == o.FDelimiter;
    }
    // The text the inner matcher sees, in place for one piece, else in a buffer of the calling
    // thread (the filter asks on several at once), valid until its next call.
    std::string_view Looked(std::string_view text) const {
        thread_local std::vector<TPiece> pieces;
        thread_local std::string joined;
        PiecesOf(text, FFields, FDelimiter, pieces);
        return Join(text, pieces, joined);
    }
    static std::string_view Join(std::string_view text, const std::vector<TPiece>& pieces,
                                 std::string& joined) {
        if (pieces.size() == 1) return text.substr(pieces[0].At, pieces[0].Size);
        joined.clear();
        for (const TPiece& p : pieces) {
            // Compares the piece's address instead of testing whether joined is empty: an empty
            // first piece must still be followed by its newline, or Spans would be off by one.
            if (&p != &pieces.front()) joined += '\n';
            joined += text.substr(p.At, p.Size);
        }
        return joined;
    }

    std::unique_ptr<TMatcher> FInner;
    std::vector<int> FFields;
    std::string FDelimiter;
};

} // namespace

std::unique_ptr<TMatcher> FieldMatcher(std::unique_ptr<TMatcher> inner, std::vector<int> fields,
                                       std::string delimiter) {
    // Besides skipping needless work, this keeps the empty list away from PiecesOf.
    if (fields.empty()) return inner;
    return std::make_unique<TFieldMatcher>(std::move(inner), std::move(fields),
                                           std::move(delimiter));
}

// ---- the list box's column settings

TStrings* TListBox::Columns() const {
    return &ColumnState().Titles;
}

void TListBox::SetColumns(const TStrings* titles) {
    // A null pointer leaves the titles as they are.
    if (titles) ColumnState().Titles.Assign(*titles);
}

int TListBox::FieldDelimiter() const {
    return ColumnState().Delimiter;
}

void TListBox::SetFieldDelimiter(int v) {
    TColumnState& s = ColumnState();
    if (!IsFieldDelimiter(v) || v == s.Delimiter) return;
    s.Delimiter = v;
    // Both forms of the delimiter change before the refilter and the peer's update, as ColumnText
    // splits by the bytes.
    s.DelimiterBytes = Utf8Of(v);
    // With no match fields the filter sees whole items, so the delimiter cannot change its result.
    if (!s.Match.empty()) Refilter();
    SyncPeer(TPeerSync::View);
}

const AnsiString& TListBox::ShownFields() const {
    return ColumnState().ShownText;
}

void TListBox::SetShownFields(const AnsiString& v) {
    TColumnState& s = ColumnState();
    const std::optional<std::vector<int>> fields = ParseFieldList(v);
    // A malformed list leaves the old setting in place. The comparison is by text, so going from
    // "1,2" to "1-2" still updates the view though the parsed fields are equal.
    if (!fields || v == s.ShownText) return;
    s.ShownText = v;
    s.Shown = *fields;
    SyncPeer(TPeerSync::View);
}

const AnsiString& TListBox::MatchFields() const {
    return ColumnState().MatchText;
}

void TListBox::SetMatchFields(const AnsiString& v) {
    TColumnState& s = ColumnState();
    const std::optional<std::vector<int>> fields = ParseFieldList(v);
    if (!fields || v == s.MatchText) return;
    s.MatchText = v;
    s.Match = *fields;
    Refilter();
}

bool TListBox::Columned() const {
    const TColumnState& s = ColumnState();
    return s.Titles.Count() > 0 || !s.Shown.empty();
}

int TListBox::ColumnCount() const {
    const TColumnState& s = ColumnState();
    // Shown fields outrank titles: three titles with shown fields "2,4" make two columns.
    return s.Shown.empty() ? s.Titles.Count() : static_cast<int>(s.Shown.size());
}

std::string_view TListBox::ColumnText(int item, int column) const {
    const TColumnState& s = ColumnState();
    const int columns = ColumnCount();
    if (item < 0 || item >= Items()->Count() || column < 0 || column >= columns) return {};
    const std::string_view text = Items()->StringView(item);
    if (!s.Shown.empty())
        return FieldText(text, s.Shown[static_cast<size_t>(column)], s.DelimiterBytes, false);
    // Without shown fields, the last column takes the remainder, delimiters included: under two
    // titles, "a\tb\tc" shows as "a" and "b\tc".
    return FieldText(text, column + 1, s.DelimiterBytes, column == columns - 1);
}

} // namespace chsl::controls
