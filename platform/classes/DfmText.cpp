// The text form of form descriptions: parser, printer and the tree's equality.
// Sections: character classes, parser, printer, equality and messages.

#include "classes/DfmTree.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace chsl::classes {

namespace {

// ---- Character classes (ASCII only: other bytes appear only inside quotes) ----

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c);
}

// Returns -1 for anything but a hex digit, including the NUL that Peek gives at the end, so loops
// over digits stop there by themselves.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Expects a code point above 0x7F, as there is no one-byte form here; ReadCharCode passes 256 and
// up. The lead byte and any middle bytes are written by the branches, the last byte by the common
// line at the end. For example 0x20AC takes the second branch and becomes E2 82, then AC.
void AppendUtf8(AnsiString& s, uint32_t cp) {
    auto put = [&](uint32_t b) { s += static_cast<char>(b); };
    if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
    }
    put(0x80 | (cp & 0x3F));
}

// ---- Parser ----

class TDfmParser {
public:
    // Keeps a view of the text, not a copy, so the text must outlive the parser.
    explicit TDfmParser(std::string_view text) : FText(text) {}

    // Recursive descent with one cursor, FPos. A Parse or Read method is entered with the cursor
    // on the first character of its construct and leaves it past the last one; ReadString also
    // passes the space that follows, as it looks for a '+'. Failures leave by exception, so no
    // method has to undo a partial read.
    TDfmObject ParseRoot() {
        // Checked before anything is read. The bound also keeps the line counter far within an
        // int, since each line costs at least one byte.
        if (FText.size() > DfmMaxTextSize) Fail("Description too large");
        if (FText.starts_with("\xEF\xBB\xBF")) FPos = 3; // a byte-order mark some editors write
        SkipSpace();
        if (!AtKeyword("object") && !AtKeyword("inherited")) Unexpected("Expected 'object'");
        TDfmObject root = ParseObject(1);
        SkipSpace();
        if (!AtEnd()) Fail("Text after the end of the root object");
        return root;
    }

private:
    std::string_view FText;
    size_t FPos = 0;
    int FLine = 1;
    AnsiString FPath; // "Object.Property.Path" while a property's value is read, for messages

    bool AtEnd() const { return FPos >= FText.size(); }
    // The current byte; at the end a NUL, which every caller's test rejects like a stray byte.
    char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }

    [[noreturn]] void Fail(std::string_view message) const {
        // FPath is empty outside a property, and the message then names only the line. The line is
        // where the cursor stands now, which may be later than where the value began.
        throw EParserError(DfmErrorText(FLine, FPath, message));
    }
    // A token other than the one expected; running out of text is reported as such.
    [[noreturn]] void Unexpected(std::string_view message) const {
        Fail(AtEnd() ? "Unexpected end of text" : message);
    }

    void SkipSpace() {
        for (; !AtEnd(); ++FPos) {
            const char c = FText[FPos];
            // Line breaks are counted here and nowhere else, so a method that steps over other
            // text must not pass a '\n' itself. In "\r\n" only the second byte counts.
            if (c == '\n')
                ++FLine;
            else if (c != ' ' && c != '\t' && c != '\r')
                break;
        }
    }

    // A keyword, in any case, not followed by more of an identifier.
    bool AtKeyword(std::string_view keyword) const {
        // The subtraction cannot wrap, because FPos never passes the end of the text. The keyword
        // must be given in lower case, as only the text's side is folded.
        if (FText.size() - FPos < keyword.size()) return false;
        for (size_t i = 0; i < keyword.size(); ++i)
            if (LowerAscii(FText[FPos + i]) != keyword[i]) return false;
        const size_t after = FPos + keyword.size();
        // Without this test an identifier such as EndColor would be taken for 'end' and close the
        // object early.
        return after == FText.size() || !IsIdentChar(FText[after]);
    }

    // The words that open and close objects are reserved, as in the language.
    bool AtReservedWord() const {
        return AtKeyword("object") || AtKeyword("inherited") || AtKeyword("end");
    }

    AnsiString ReadIdent() {
        // Reserved words are refused here, so they cannot serve as object names, class names, set
        // members or any part of a dotted path.
        if (!IsIdentStart(Peek()) || AtReservedWord()) Unexpected("Identifier expected");
        const size_t start = FPos;
        while (IsIdentChar(Peek()))
            ++FPos;
        return AnsiString(FText.substr(start, FPos - start));
    }

    // Identifiers joined by dots, without spaces: "Font.Height".
    AnsiString ReadDottedIdent() {
        AnsiString s = ReadIdent();
        while (Peek() == '.') {
            ++FPos;
            s += '.';
            s += ReadIdent();
        }
        return s;
    }

    // At 'object' or 'inherited'. depth counts the objects that enclose this one, plus one.
    TDfmObject ParseObject(int depth) {
        // The root has depth 1, so 64 nested objects pass and the 65th fails. This bounds the
        // recursion on hostile or damaged text.
        if (depth > DfmMaxObjectDepth) Fail("Nesting too deep");
        TDfmObject obj;
        obj.line = FLine;
        obj.inherited = AtKeyword("inherited");
        // The lengths of "inherited" and "object"; the caller has already made sure that one of
        // the two stands here.
        FPos += obj.inherited ? 9 : 6;
        SkipSpace();
        obj.name = ReadIdent();
        SkipSpace();
        if (Peek() != ':') Unexpected("Expected ':'");
        ++FPos;
        SkipSpace();
        obj.className = ReadIdent();
        // Properties first, then children, then 'end'.
        for (;;) {
            SkipSpace();
            if (AtKeyword("end")) {
                FPos += 3;
                return obj;
            }
            if (AtKeyword("object") || AtKeyword("inherited")) {
                obj.children.push_back(ParseObject(depth + 1));
                continue;
            }
            // A property after a child object is refused, so the printer can write all properties
            // first without changing the order of anything that was read.
            if (!obj.children.empty()) Unexpected("Expected 'end'");
            obj.properties.push_back(ParseProperty(obj.name));
        }
    }

    TDfmProperty ParseProperty(const AnsiString& objectName) {
        TDfmProperty prop;
        prop.line = FLine;
        prop.path = ReadDottedIdent();
        // Set only once the path is complete, so an error inside the path itself names just the
        // line. It is cleared after the value, or later errors in the object would blame this
        // property.
        FPath = objectName + "." + prop.path;
        SkipSpace();
        if (Peek() != '=') Unexpected("Expected '='");
        ++FPos;
        SkipSpace();
        prop.value = ParseValue(0);
        FPath.clear();
        return prop;
    }

    // listDepth: the number of lists that enclose the value.
    TDfmValue ParseValue(int listDepth) {
        // The first character alone decides the kind, apart from numbers, where ReadNumber settles
        // on Integer or Float after reading on. Each branch fills only the field that belongs to
        // its kind.
        TDfmValue v;
        v.line = FLine;
        const char c = Peek();
        // Tested apart from the final branch so that a text that stops after '=' or inside a list
        // is reported as ended, not as holding an invalid value.
        if (AtEnd()) {
            Fail("Unexpected end of text");
        } else if (c == '\'' || c == '#') {
            v.kind = TDfmValue::String;
            v.text = ReadString();
        } else if (IsDigit(c) || c == '-' || c == '+' || c == '$') {
            ReadNumber(v);
        } else if (IsIdentStart(c) && !AtReservedWord()) { // 'end' there means no value
            v.kind = TDfmValue::Ident;
            v.text = ReadDottedIdent();
        } else if (c == '[') {
            v.kind = TDfmValue::Set;
            ReadSet(v.idents);
        } else if (c == '(') {
            v.kind = TDfmValue::List;
            ReadList(v.items, listDepth + 1);
        } else if (c == '{') {
            v.kind = TDfmValue::Binary;
            v.binary = ReadBinary();
        } else {
            Fail("Invalid property value");
        }
        return v;
    }

    // Runs of 'quoted' parts and #N codes, written without spaces between them; runs are
    // joined by '+', across lines too.
    AnsiString ReadString() {
        AnsiString s;
        for (;;) {
            // Gathers adjacent parts with no space between them: 'a'#9'b' gives the three bytes a,
            // tab and b.
            for (;;) {
                if (Peek() == '\'')
                    ReadQuoted(s);
                else if (Peek() == '#')
                    ReadCharCode(s);
                else
                    break;
            }
            SkipSpace();
            // Without a '+' the string is over, which is what keeps 'a' and 'b' on two lines of a
            // list two separate items. A '+' commits to another part, so a number with a plus sign
            // cannot follow a string in a list.
            if (Peek() != '+') return s;
            ++FPos;
            SkipSpace();
            if (Peek() != '\'' && Peek() != '#') Unexpected("String expected");
        }
    }

    // A quoted part ends on its line; '' stands for a quote. Other bytes are kept as they are.
    void ReadQuoted(AnsiString& s) {
        ++FPos;
        for (;;) {
            // Asks AtEnd rather than comparing Peek with NUL, because a NUL byte inside the quotes
            // is kept as data.
            if (AtEnd() || FText[FPos] == '\n' || FText[FPos] == '\r') Fail("Unterminated string");
            const char c = FText[FPos++];
            if (c == '\'') {
                // A quote followed by another quote is one quote of content; the second is skipped
                // and the first is appended below. Any other follower means that the part has
                // ended.
                if (Peek() != '\'') return;
                ++FPos;
            }
            s += c;
        }
    }

    // #N: 0..255 is that byte; above, a code point in UTF-8 (surrogates have no UTF-8 form).
    void ReadCharCode(AnsiString& s) {
        ++FPos;
        if (!IsDigit(Peek())) Fail("Invalid character code");
        constexpr uint32_t tooLarge = 0x110000;
        uint32_t code = 0;
        // The value sticks at tooLarge instead of wrapping, so a long run of digits cannot come
        // round to a valid code. The largest intermediate result, 0x110000 * 10 + 9, still fits in
        // 32 bits.
        for (; IsDigit(Peek()); ++FPos)
            code = std::min<uint32_t>(code * 10 + static_cast<uint32_t>(Peek() - '0'), tooLarge);
        if (code >= tooLarge || (code >= 0xD800 && code <= 0xDFFF)) Fail("Invalid character code");
        // Codes up to 255 stay single bytes, so #233 gives the byte E9, not a two-byte sequence,
        // while #256 gives C4 80. The printer relies on this to write stray bytes as #N.
        if (code < 256)
            s += static_cast<char>(code);
        else
            AppendUtf8(s, code);
    }

    // Integers: decimal or $hex, with an optional sign, within int64_t. Floats: decimal with a
    // fraction or an exponent or both, finite and not rounded to zero.
    void ReadNumber(TDfmValue& v) {
        const size_t start = FPos;
        bool negative = false;
        if (Peek() == '-' || Peek() == '+') {
            negative = Peek() == '-';
            ++FPos;
        }
        const size_t digitsStart = FPos;
        // The negative side reaches one further: 9223372036854775807 is the largest magnitude
        // without a minus sign, 9223372036854775808 with one.
        const uint64_t limit =
            static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
        uint64_t magnitude = 0;
        bool overflow = false;
        auto accumulate = [&](unsigned base, int digit) {
            const auto d = static_cast<uint64_t>(digit);
            // Tests before multiplying, so the magnitude itself never wraps. With the positive
            // limit and 922337203685477580 read so far, a 7 still fits, but for an 8 the quotient
            // drops to 922337203685477579 and overflow is set.
            if (magnitude > (limit - d) / base)
                overflow = true;
            else
                magnitude = magnitude * base + d;
        };
        bool isFloat = false;
        if (Peek() == '$') {
            ++FPos;
            if (HexDigit(Peek()) < 0) Fail("Invalid number");
            for (; HexDigit(Peek()) >= 0; ++FPos)
                accumulate(16, HexDigit(Peek()));
        } else {
            if (!IsDigit(Peek())) Fail("Invalid number");
            for (; IsDigit(Peek()); ++FPos)
                accumulate(10, Peek() - '0');
            if (Peek() == '.') {
                isFloat = true;
                ++FPos;
                if (!IsDigit(Peek())) Fail("Invalid number");
                while (IsDigit(Peek()))
                    ++FPos;
            }
            if (Peek() == 'e' || Peek() == 'E') {
                isFloat = true;
                ++FPos;
                if (Peek() == '+' || Peek() == '-') ++FPos;
                if (!IsDigit(Peek())) Fail("Invalid number");
                while (IsDigit(Peek()))
                    ++FPos;
            }
        }
        // A number must end cleanly: 12px, 1.2.3 and $FFg are errors rather than a number followed
        // by something else.
        if (IsIdentChar(Peek()) || Peek() == '.') Fail("Invalid number");
        if (isFloat) {
            // from_chars takes no '+' and reads independently of the locale.
            const char* first = FText.data() + (negative ? start : digitsStart);
            const char* last = FText.data() + FPos;
            double d = 0;
            const auto [end, ec] = std::from_chars(first, last, d);
            // The digits have already been checked by hand, so what remains to fail is mostly the
            // range, such as 1e999 or 1e-999. Overflow noted while reading the whole part does not
            // matter here, since a float may have more digits than an int64_t holds.
            if (ec != std::errc() || end != last || !std::isfinite(d)) Fail("Invalid number");
            v.kind = TDfmValue::Float;
            v.real = d;
            return;
        }
        // Raised only now because the digits before a '.' or an exponent look like an integer
        // until the rest has been read.
        if (overflow) Fail("Invalid number");
        v.kind = TDfmValue::Integer;
        v.integer =
            negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    }

    // [a, b] or [].
    void ReadSet(std::vector<AnsiString>& idents) {
        ++FPos;
        SkipSpace();
        // The empty set is handled before the loop, which demands an identifier each time round;
        // hence "[a, ]" is an error.
        if (Peek() == ']') {
            ++FPos;
            return;
        }
        for (;;) {
            idents.push_back(ReadIdent());
            SkipSpace();
            if (Peek() == ']') {
                ++FPos;
                return;
            }
            if (Peek() != ',') Unexpected("Expected ',' or ']'");
            ++FPos;
            SkipSpace();
        }
    }

    // ( value value ... ); depth is this list's own nesting level, 1 for the outermost.
    void ReadList(std::vector<TDfmValue>& items, int depth) {
        // The outermost list has depth 1, so 16 nested lists pass and the 17th fails, before its
        // contents are read.
        if (depth > DfmMaxListDepth) Fail("Nesting too deep");
        ++FPos;
        for (;;) {
            SkipSpace();
            if (Peek() == ')') {
                ++FPos;
                return;
            }
            // Items need no separator. At the end of the text ParseValue fails, so an unclosed
            // list cannot loop forever.
            items.push_back(ParseValue(depth));
        }
    }

    // { hex digits }, whitespace anywhere between them; two digits per byte.
    AnsiString ReadBinary() {
        ++FPos;
        AnsiString bytes;
        // Holds the first digit of a pair until the second arrives; -1 means that none is waiting.
        // For "0A 1B", 0 waits and A completes the byte 10, then 1 waits and B completes 27. A
        // digit still waiting at '}' is an error.
        int high = -1;
        for (;;) {
            SkipSpace();
            if (AtEnd()) Fail("Unexpected end of text");
            if (Peek() == '}') {
                if (high >= 0) Fail("Invalid binary value");
                ++FPos;
                return bytes;
            }
            const int digit = HexDigit(Peek());
            if (digit < 0) Fail("Invalid binary value");
            ++FPos;
            if (high < 0) {
                high = digit;
            } else {
                bytes += static_cast<char>(high * 16 + digit);
                high = -1;
            }
        }
    }
};

// ---- Printer ----

// Length of the well-formed UTF-8 sequence of two to four bytes at s[i], or 0.
size_t Utf8SequenceAt(std::string_view s, size_t i) {
    // Decodes the sequence to judge it, since the byte pattern alone admits bad values. Leads C0
    // and C1 could only start overlong forms, and those from F5 up only values past 0x10FFFF, so
    // they are refused at once.
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07u;
    } else {
        return 0;
    }
    // Checked before the loop, so a sequence cut off by the end of the string is never read past
    // it.
    if (s.size() - i < n) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // For E2 82 AC the value goes from 2 to 0x82 and then to 0x20AC.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0; // overlong, surrogate
    if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return n;
}

// Printable ASCII and complete UTF-8 sequences go inside quotes; every other byte is #N.
void PrintString(AnsiString& out, std::string_view s) {
    if (s.empty()) {
        out += "''";
        return;
    }
    // Tracks whether a quoted part is open, so a quote mark is written only when that changes. The
    // bytes a, tab, b come out as 'a'#9'b'. Two quoted parts are always parted by a #N, so their
    // marks never meet and read back as an escaped quote.
    bool quoted = false;
    auto quote = [&](bool on) {
        if (quoted != on) out += '\'';
        quoted = on;
    };
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 32 && c <= 126) {
            quote(true);
            out += c == '\'' ? "''" : std::string_view(&s[i], 1);
            ++i;
        } else if (const size_t n = Utf8SequenceAt(s, i)) {
            quote(true);
            out += s.substr(i, n);
            i += n;
        } else {
            // Line breaks must take this way, as a quoted part cannot span lines. A digit that
            // follows is printable and goes inside quotes, so it cannot run on into the code: tab
            // and 5 give #9'5'.
            quote(false);
            out += '#';
            out += std::to_string(c);
            ++i;
        }
    }
    quote(false);
}

void PrintFloat(AnsiString& out, double d) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, d); // shortest that reads back
    const std::string_view digits(buf, static_cast<size_t>(result.ptr - buf));
    out += digits;
    // Thus 3.0, which to_chars writes as "3", becomes "3.0", while "1e+22" is left alone because
    // its exponent already marks it as a float.
    if (digits.find_first_of(".e") == std::string_view::npos) out += ".0"; // else an Integer
}

// indent: the indentation of the line on which the value starts.
void PrintValue(AnsiString& out, const TDfmValue& v, size_t indent) {
    static constexpr char hex[] = "0123456789ABCDEF";
    switch (v.kind) {
    case TDfmValue::Integer:
        out += std::to_string(v.integer);
        break;
    case TDfmValue::Float:
        PrintFloat(out, v.real);
        break;
    case TDfmValue::String:
        PrintString(out, v.text);
        break;
    case TDfmValue::Ident:
        out += v.text;
        break;
    case TDfmValue::Set:
        out += '[';
        for (size_t i = 0; i < v.idents.size(); ++i) {
            if (i > 0) out += ", ";
            out += v.idents[i];
        }
        out += ']';
        break;
    case TDfmValue::List:
        out += '(';
        for (const TDfmValue& item : v.items) {
            out += '\n';
            // Each item starts on its own line, two spaces deeper than the line that opened the
            // list, and the closing parenthesis follows the last item directly. An empty list
            // prints as "()".
            out.append(indent + 2, ' ');
            PrintValue(out, item, indent + 2);
        }
        out += ')';
        break;
    case TDfmValue::Binary:
        out += '{';
        for (const char c : v.binary) {
            // The cast to unsigned char matters: where char is signed, a byte from 80 up would
            // otherwise give a negative index.
            out += hex[static_cast<unsigned char>(c) >> 4];
            out += hex[static_cast<unsigned char>(c) & 0x0F];
        }
        out += '}';
        break;
    }
}

void PrintObject(AnsiString& out, const TDfmObject& obj, size_t indent) {
    out.append(indent, ' ');
    out += obj.inherited ? "inherited " : "object ";
    out += obj.name;
    out += ": ";
    out += obj.className;
    out += '\n';
    // Properties go before children because the parser accepts no other order.
    for (const TDfmProperty& prop : obj.properties) {
        out.append(indent + 2, ' ');
        out += prop.path;
        out += " = ";
        PrintValue(out, prop.value, indent + 2);
        out += '\n';
    }
    for (const TDfmObject& child : obj.children)
        PrintObject(out, child, indent + 2);
    out.append(indent, ' ');
    out += "end\n";
}

} // namespace

TDfmObject ParseDfm(std::string_view text) {
    return TDfmParser(text).ParseRoot();
}

AnsiString PrintDfm(const TDfmObject& root) {
    AnsiString out;
    PrintObject(out, root, 0);
    return out;
}

// ---- Equality and messages ----

bool operator==(const TDfmValue& a, const TDfmValue& b) {
    if (a.kind != b.kind) return false;
    // Only the field that belongs to the kind is compared, so leftovers in the other fields do not
    // make two values differ. Lists compare item by item through this same operator.
    switch (a.kind) {
    case TDfmValue::Integer:
        return a.integer == b.integer;
    case TDfmValue::Float:
        // Compares by value, so 0.0 equals -0.0 and a NaN would not equal even itself; ReadNumber
        // lets no NaN into a parsed tree.
        return a.real == b.real;
    case TDfmValue::String:
    case TDfmValue::Ident:
        return a.text == b.text;
    case TDfmValue::Set:
        return a.idents == b.idents;
    case TDfmValue::List:
        return a.items == b.items;
    case TDfmValue::Binary:
        return a.binary == b.binary;
    }
    return false;
}

bool operator==(const TDfmProperty& a, const TDfmProperty& b) {
    return a.path == b.path && a.value == b.value;
}

bool operator==(const TDfmObject& a, const TDfmObject& b) {
    // Names compare with case and properties and children in order, so two descriptions that
    // differ only in the order of their properties are not equal.
    return a.name == b.name && a.className == b.className && a.inherited == b.inherited &&
           a.properties == b.properties && a.children == b.children;
}

AnsiString DfmErrorText(int line, std::string_view path, std::string_view message) {
    AnsiString text = "Line " + std::to_string(line);
    if (!path.empty()) {
        text += ", ";
        text += path;
    }
    text += ": ";
    text += message;
    return text;
}

} // namespace chsl::classes
