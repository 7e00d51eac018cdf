#pragma once
// --format: how each chosen item is written, as literal text and fields: {s} the item's text,
// {i} its input position from 0, {n} from 1, {q} the filter line's text. \t, \n, \\, \{ and \}
// stand for a tab, a newline, a backslash and braces. The typed text (--accept-typed) has no
// position: {i} is -1 and {n} 0 for it.

#include "Chslet/Chslet.h"
#include "chslpick/ChoiceWriter.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A format that cannot be read; the message says why, without the option's name.
class EBadFormat : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ChoiceFormat {
public:
    // The item's text alone, as without --format.
    ChoiceFormat();
    // Raises EBadFormat for an empty format, an unknown field or escape, or a lone brace.
    static ChoiceFormat Parse(std::string_view format);
    // {i} alone, what --print-index writes.
    static ChoiceFormat Position();

    // The same format with field n (from 1) of each chosen item in place of its text (the
    // fields separated by delimiter); 0: the whole text. The typed text stays whole.
    ChoiceFormat OfField(int n, int delimiter) const {
        ChoiceFormat f = *this;
        f.FField = n;
        f.FDelimiter = delimiter;
        return f;
    }

    // One chosen item as the format lays it out (position -1: the typed text).
    std::string Expand(std::string_view text, long long position, std::string_view query) const;
    // Adds it to out; the text alone or the position alone without a copy (the text alone is
    // written from where it lies: it stays as it is until out's Flush).
    void Add(ChoiceWriter& out, std::string_view text, long long position,
             std::string_view query) const {
        if (FField > 0 && position >= 0) text = ItemField(text, FField, FDelimiter);
        if (Only(Kind::Text)) return out.AddView(text);
        if (Only(Kind::Position)) return out.AddPosition(position);
        out.AddText(Expand(text, position, query));
    }

private:
    enum class Kind { Literal, Text, Position, Number, Query };
    struct Piece {
        Kind What;
        std::string Literal = {};
    };
    explicit ChoiceFormat(std::vector<Piece> pieces) : FPieces(std::move(pieces)) {}
    bool Only(Kind k) const { return FPieces.size() == 1 && FPieces[0].What == k; }

    std::vector<Piece> FPieces;
    int FField = 0;
    int FDelimiter = '\t';
};
