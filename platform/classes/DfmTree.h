#pragma once
// The text form of form descriptions as a neutral tree: objects with their properties and
// children, and the values those properties hold. No component is involved; the component
// reader applies a parsed tree, so a bad description fails before anything is built.
//
//   object SelectForm: TSelectForm
//     Caption = 'SelectForm'
//     Font.Style = [fsBold]
//     object SelectList: TListBox
//       Items.Strings = (
//         'BMW'
//         'Audi')
//     end
//   end

#include "rtl/Namespaces.h"
#include "rtl/Types.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace chsl::classes {

struct TDfmValue {
    enum Kind {
        Integer, // 329, -11, $FF
        Float,   // 1.5, -2e3
        String,  // 'it''s'#13#10'x': text holds the bytes
        Ident,   // True, bsDialog, okbtnClick, DataModule1.Source: text holds the identifier
        Set,     // [fsBold, fsItalic]: idents
        List,    // ( value value ... ): items
        Binary   // { 0A1B }: binary holds the decoded bytes
    } kind = Integer;
    int64_t integer = 0;
    double real = 0;
    AnsiString text;
    std::vector<AnsiString> idents;
    std::vector<TDfmValue> items;
    AnsiString binary;
    int line = 0; // 1-based line where the value starts; 0 when not read from text
};

struct TDfmProperty {
    AnsiString path; // identifiers joined by dots: "Font.Height", "Items.Strings"
    TDfmValue value;
    int line = 0;
};

struct TDfmObject {
    AnsiString name;
    AnsiString className;
    bool inherited = false; // introduced by 'inherited' instead of 'object'
    std::vector<TDfmProperty> properties;
    std::vector<TDfmObject> children;
    int line = 0;
};

// Equal content: the same kinds and the fields that kind uses, recursively. Line numbers
// record where a node was read and take no part.
bool operator==(const TDfmValue& a, const TDfmValue& b);
bool operator==(const TDfmProperty& a, const TDfmProperty& b);
bool operator==(const TDfmObject& a, const TDfmObject& b);

// Bounds of what ParseDfm accepts.
inline constexpr size_t DfmMaxTextSize = size_t{8} << 20; // bytes of text
inline constexpr int DfmMaxObjectDepth = 64;              // objects inside objects, root included
inline constexpr int DfmMaxListDepth = 16;                // lists inside lists

// Parses one root object. 'object', 'inherited' and 'end' are reserved words in any case; an
// object's properties come before its children; a quoted part ends on its line; #N is decimal;
// there are no comments; a leading UTF-8 byte-order mark is skipped. Every error raises
// EParserError with a DfmErrorText message naming the line and, inside a property,
// "Object.Property.Path". Any input is safe: the bounds above hold, and each node read
// consumes text, so memory grows with the text only.
TDfmObject ParseDfm(std::string_view text);

// The canonical text of a tree: two spaces of indentation per level, one property per line,
// strings quoted where printable (ASCII and complete UTF-8 sequences) and #N elsewhere.
// ParseDfm(PrintDfm(x)) == x for any tree whose names, class names, paths and identifiers are
// identifiers other than the reserved words (as every parsed tree's are) and whose floats are
// finite; the printer does not check this.
AnsiString PrintDfm(const TDfmObject& root);

// The message of every description error: "Line 12, SelectList.Caption: Unterminated string",
// or "Line 3: Expected 'object'" when path is empty.
AnsiString DfmErrorText(int line, std::string_view path, std::string_view message);

} // namespace chsl::classes
