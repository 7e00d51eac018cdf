/*
 * Parse turns a format string into an ordered list of pieces in one left-to-right pass, and Expand
 * walks that list to build the line for one item. Syntax errors are thrown before a ChoiceFormat
 * exists, so Expand has no bad-format case to handle. Values put in for fields are appended as
 * they are: braces or backslashes in an item's text are not read again.
 */
#include "chslpick/ChoiceFormat.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// What a backslash followed by c stands for.
std::optional<char> Escaped(char c) {
    switch (c) {
    case 't':
        return '\t';
    case 'n':
        return '\n';
    case '\\':
    case '{':
    case '}':
        return c;
    default:
        return std::nullopt;
    }
}

} // namespace

ChoiceFormat::ChoiceFormat() : FPieces{{Kind::Text}} {}

ChoiceFormat ChoiceFormat::Position() {
    return ChoiceFormat({{Kind::Position}});
}

ChoiceFormat ChoiceFormat::Parse(std::string_view format) {
    if (format.empty()) throw EBadFormat("must not be empty (fields: {s}, {i}, {n}, {q})");
    std::vector<Piece> pieces;
    const auto literal = [&pieces](char c) {
        // Neighbouring literal characters share one piece, so "a\tb{s}" becomes two pieces: the
        // literal a, tab, b, then Text.
        if (pieces.empty() || pieces.back().What != Kind::Literal)
            pieces.push_back({Kind::Literal});
        pieces.back().Literal.push_back(c);
    };
    for (size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        if (c == '\\') {
            if (at + 1 == format.size())
                throw EBadFormat("a \\ at the end (\\\\ stands for a backslash)");
            // The step past the backslash consumes the escaped character too, so the brace in "\{"
            // never reaches the field branch. The check above keeps this index in range.
            const std::optional<char> e = Escaped(format[++at]);
            if (!e)
                throw EBadFormat("unknown escape \\" + std::string(1, format[at]) +
                                 " (escapes: \\t, \\n, \\\\, \\{, \\})");
            literal(*e);
        } else if (c == '{') {
            // The search takes the first } whatever precedes it, so escapes do not work inside a
            // field name. "{}" gives an empty name, which is refused as unknown.
            const size_t close = format.find('}', at);
            if (close == std::string_view::npos)
                throw EBadFormat("a { without its } (\\{ stands for a brace)");
            const std::string_view name = format.substr(at + 1, close - at - 1);
            static constexpr std::pair<std::string_view, Kind> kFields[] = {
                {"s", Kind::Text}, {"i", Kind::Position}, {"n", Kind::Number}, {"q", Kind::Query}};
            const auto* field = std::find_if(std::begin(kFields), std::end(kFields),
                                             [&](const auto& f) { return f.first == name; });
            if (field == std::end(kFields))
                throw EBadFormat("unknown field {" + std::string(name) +
                                 "} (fields: {s}, {i}, {n}, {q})");
            pieces.push_back({field->second});
            // Leaves at on the closing brace; the loop's own increment then moves past it, where a
            // } would otherwise be refused as unmatched.
            at = close;
        } else if (c == '}') {
            throw EBadFormat("a } without its { (\\} stands for a brace)");
        } else {
            literal(c);
        }
    }
    return ChoiceFormat(std::move(pieces));
}

std::string ChoiceFormat::Expand(std::string_view text, long long position,
                                 std::string_view query) const {
    std::string line;
    // With "{n}: {s}", position 4 and text "pear", the pieces add "5", ": " and "pear".
    for (const Piece& p : FPieces) {
        switch (p.What) {
        case Kind::Literal:
            line += p.Literal;
            break;
        case Kind::Text:
            line += text;
            break;
        case Kind::Position:
            line += std::to_string(position);
            break;
        case Kind::Number:
            line += std::to_string(position + 1);
            break;
        case Kind::Query:
            line += query;
            break;
        }
    }
    return line;
}
