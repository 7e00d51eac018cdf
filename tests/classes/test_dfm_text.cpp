// The text form of form descriptions: reading, canonical printing, round trips, every error.

#include "classes/DfmTree.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

using namespace std::string_literals;

// Failure messages show trees and values as description text.
void PrintTo(const TDfmObject& obj, std::ostream* os) {
    *os << "\n" << PrintDfm(obj);
}
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TDfmValue; moved into the unnamed namespace below, it would no longer be picked up for failure
// messages.
void PrintTo(const TDfmValue& v, std::ostream* os) {
    // PrintDfm takes an object, not a bare value, so the value is wrapped as property P of a
    // throwaway object A of class T; the false is the inherited flag.
    TDfmObject holder{"A", "T", false, {{"P", v}}, {}};
    *os << "\n" << PrintDfm(holder);
}

namespace {

// Like the builders after it, this sets the kind and the one field that kind uses. Lines and the
// other fields keep their defaults, which is harmless because comparing trees ignores both.
TDfmValue Int(int64_t i) {
    TDfmValue v;
    v.kind = TDfmValue::Integer;
    v.integer = i;
    return v;
}
TDfmValue Flt(double d) {
    TDfmValue v;
    v.kind = TDfmValue::Float;
    v.real = d;
    return v;
}
TDfmValue Str(AnsiString s) {
    TDfmValue v;
    v.kind = TDfmValue::String;
    v.text = std::move(s);
    return v;
}
// Identifiers share the text field with strings, so Id("x") and Str("x") differ in kind alone.
TDfmValue Id(AnsiString s) {
    TDfmValue v;
    v.kind = TDfmValue::Ident;
    v.text = std::move(s);
    return v;
}
// The order of the identifiers is kept and shows in the printed text: fsBold, fsItalic prints as
// [fsBold, fsItalic].
TDfmValue SetOf(std::vector<AnsiString> idents) {
    TDfmValue v;
    v.kind = TDfmValue::Set;
    v.idents = std::move(idents);
    return v;
}
TDfmValue ListOf(std::vector<TDfmValue> items) {
    TDfmValue v;
    v.kind = TDfmValue::List;
    v.items = std::move(items);
    return v;
}
// Takes the raw bytes, not their hex digits: the three bytes 0A FF 00 are what prints as {0AFF00}.
// Bytes with a NUL in them need the s suffix on the literal, or it ends there.
TDfmValue Bin(AnsiString bytes) {
    TDfmValue v;
    v.kind = TDfmValue::Binary;
    v.binary = std::move(bytes);
    return v;
}
TDfmObject Obj(AnsiString name, AnsiString className, std::vector<TDfmProperty> props,
               std::vector<TDfmObject> children = {}) {
    // The members are filled by position, with false for inherited. The line is not given here, so
    // an expected tree carries no real line numbers.
    return TDfmObject{std::move(name), std::move(className), false, std::move(props),
                      std::move(children)};
}

// A description whose root A holds one property P with the given value text (on line 2).
std::string WithProperty(std::string_view valueText) {
    return "object A: T\n  P = "s + std::string(valueText) + "\nend\n";
}

// The message of the EParserError that reading raises, or "(read)" when it reads.
std::string ErrorOf(std::string_view text) {
    // Other exception types are not caught: they leave the helper and fail the test instead of
    // passing for a parse error.
    try {
        ParseDfm(text);
    } catch (const EParserError& e) {
        return e.Message();
    }
    // Cannot be mistaken for an error, since the parser's messages start with "Line".
    return "(read)";
}

// Printing, reading back and printing again gives the same tree and the same text.
void ExpectRoundTrip(const TDfmObject& tree) {
    // The tree comparison alone could miss a difference that == does not see, such as -0.0 against
    // 0.0, which are equal as doubles. Comparing the two printed texts catches that.
    const AnsiString printed = PrintDfm(tree);
    const TDfmObject again = ParseDfm(printed);
    EXPECT_EQ(again, tree);
    EXPECT_EQ(PrintDfm(again), printed);
}

// Serves as input and as expected output, so it must stay in canonical layout: two spaces per
// level, list items two deeper than their property, and the closing parenthesis right after the
// last item.
const char* const kClassicForm = R"(object SelectForm: TSelectForm
  Left = 329
  Caption = 'SelectForm'
  Font.Style = []
  Font.Height = -11
  OnCreate = FormCreate
  object SelectList: TListBox
    Items.Strings = (
      'BMW'
      'Audi')
  end
end
)";

TEST(DfmText, ReadsAndPrintsTheClassicForm) {
    const TDfmObject expected = Obj(
        "SelectForm", "TSelectForm",
        {{"Left", Int(329)},
         {"Caption", Str("SelectForm")},
         {"Font.Style", SetOf({})},
         {"Font.Height", Int(-11)},
         {"OnCreate", Id("FormCreate")}},
        {Obj("SelectList", "TListBox", {{"Items.Strings", ListOf({Str("BMW"), Str("Audi")})}})});
    const TDfmObject read = ParseDfm(kClassicForm);
    EXPECT_EQ(read, expected);
    // Prints the tree built by hand, not the one just read, so a mistake in the reader cannot hide
    // one in the printer.
    EXPECT_EQ(PrintDfm(expected), kClassicForm);

    // Every node knows the line it was read from.
    const TDfmObject& list = read.children.at(0);
    EXPECT_EQ(read.line, 1);
    EXPECT_EQ(read.properties.at(4).line, 6);
    EXPECT_EQ(list.line, 7);
    EXPECT_EQ(list.properties.at(0).line, 8);
    EXPECT_EQ(list.properties.at(0).value.line, 8);
    EXPECT_EQ(list.properties.at(0).value.items.at(1).line, 10);
}

TEST(DfmText, ReadsEachKindOfValue) {
    struct Case {
        const char* name;
        std::string text;
        TDfmValue expected;
    };
    // The sign belongs to the number in hex too: -$1f is -(1 * 16 + 15) = -31. The smallest
    // integer has a magnitude one above the largest int64_t, so the range check has to take the
    // sign into account. In the joined string, #33 adds the byte '!' to 'abc' and 'def', giving
    // "abcdef!".
    const Case cases[] = {
        {"decimal", "329", Int(329)},
        {"negative", "-11", Int(-11)},
        {"plus sign", "+7", Int(7)},
        {"hex", "$FF00", Int(0xFF00)},
        {"negative hex", "-$1f", Int(-31)},
        {"largest integer", "9223372036854775807", Int(std::numeric_limits<int64_t>::max())},
        {"smallest integer", "-9223372036854775808", Int(std::numeric_limits<int64_t>::min())},
        {"float with fraction", "1.5", Flt(1.5)},
        {"float with exponent", "-2e3", Flt(-2000.0)},
        {"float with both", "2.5E-3", Flt(0.0025)},
        {"doubled quote", "'it''s'", Str("it's")},
        {"codes joined to parts", "'a'#13#10'b'", Str("a\r\nb")},
        {"plus across lines", "'abc' +\n    'def' + #33", Str("abcdef!")},
        {"code below 256 is a byte", "#233", Str("\xE9")},
        {"code above 255 is UTF-8", "#8364", Str("\xE2\x82\xAC")},
        {"largest code point", "#1114111", Str("\xF4\x8F\xBF\xBF")},
        {"NUL code", "'a'#0'b'", Str("a\0b"s)},
        {"raw bytes kept inside quotes", "'\xC3\xA9\xFF\t'", Str("\xC3\xA9\xFF\t")},
        {"empty string", "''", Str("")},
        {"identifier", "True", Id("True")},
        {"method name", "okbtnClick", Id("okbtnClick")},
        {"dotted identifier", "DataModule1.Source", Id("DataModule1.Source")},
        {"empty set", "[]", SetOf({})},
        {"set with spaces", "[ fsBold ,fsItalic ]", SetOf({"fsBold", "fsItalic"})},
        {"list of strings", "(\n    'BMW'\n    'Audi')", ListOf({Str("BMW"), Str("Audi")})},
        {"empty list", "( )", ListOf({})},
        {"list of any values", "(1 (2 'x') [a] {00} 1.5)",
         ListOf({Int(1), ListOf({Int(2), Str("x")}), SetOf({"a"}), Bin("\0"s), Flt(1.5)})},
        {"binary with whitespace", "{ 0a1B\n  FF }", Bin("\x0A\x1B\xFF")},
        {"empty binary", "{}", Bin("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDfmObject root = ParseDfm(WithProperty(c.text));
        // Guards the index below. A failed ASSERT leaves the whole test, so the remaining rows are
        // not run, while a failed EXPECT lets the loop go on.
        ASSERT_EQ(root.properties.size(), 1u);
        EXPECT_EQ(root.properties[0].value, c.expected);
    }
}

// #N below 256 is that byte; from 256 it is the code point in UTF-8, whose length changes at
// U+0800 and U+10000, around the surrogates that have no UTF-8 form.
TEST(DfmText, ReadsCharacterCodesOnBothSidesOfEachBoundary) {
    struct Case {
        const char* name;
        const char* code;
        // An empty string can mark refusal because an accepted code gives at least one byte, even
        // #0.
        std::string bytes; // empty: refused
    };
    // Worked example: 2047 is $7FF, whose 5 + 6 bits fill two bytes, DF BF. 2048 is $800 and needs
    // 4 + 6 + 6 bits, giving E0 A0 80. The refused range 55296 to 57343 is $D800 to $DFFF.
    const Case cases[] = {
        {"last ASCII byte", "#127", "\x7F"},
        {"first byte above ASCII", "#128", "\x80"},
        {"last byte", "#255", "\xFF"},
        {"first code point", "#256", "\xC4\x80"},
        {"last of two bytes", "#2047", "\xDF\xBF"},
        {"first of three bytes", "#2048", "\xE0\xA0\x80"},
        {"last before the surrogates", "#55295", "\xED\x9F\xBF"},
        {"first surrogate", "#55296", ""},
        {"last surrogate", "#57343", ""},
        {"first after the surrogates", "#57344", "\xEE\x80\x80"},
        {"last of three bytes", "#65535", "\xEF\xBF\xBF"},
        {"first of four bytes", "#65536", "\xF0\x90\x80\x80"},
        {"last code point", "#1114111", "\xF4\x8F\xBF\xBF"},
        {"first above Unicode", "#1114112", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Quoted parts on both sides, as in '<'#127'>', show that the code joins its neighbours
        // and that no byte is lost or added around it.
        const std::string text = WithProperty("'<'"s + c.code + "'>'");
        if (c.bytes.empty()) {
            // The full message is compared, so a refusal for some other reason fails the row.
            // There is no tree to look at afterwards, hence the continue.
            EXPECT_EQ(ErrorOf(text), "Line 2, A.P: Invalid character code");
            continue;
        }
        const TDfmObject root = ParseDfm(text);
        ASSERT_EQ(root.properties.size(), 1u);
        EXPECT_EQ(root.properties[0].value.kind, TDfmValue::String);
        EXPECT_EQ(root.properties[0].value.text, "<" + c.bytes + ">");
    }
}

TEST(DfmText, AcceptsTheVariantsOfTheLayout) {
    struct Case {
        const char* name;
        std::string text;
        const char* canonical;
    };
    // Each row gives loose input and the one canonical text it must print as. Keywords come out in
    // lower case, CR LF as LF, the byte-order mark is dropped, and whitespace after the final end
    // is accepted. The one-line row shows that line breaks are not needed between properties and
    // objects.
    const Case cases[] = {
        {"keywords in any case", "OBJECT A: T\nEnd", "object A: T\nend\n"},
        {"inherited root", "Inherited A: T\n  X = 1\nEND", "inherited A: T\n  X = 1\nend\n"},
        {"CR LF lines, trailing whitespace", "object A: T\r\n  X = 1\r\nend\r\n \t\n",
         "object A: T\n  X = 1\nend\n"},
        {"byte-order mark", "\xEF\xBB\xBFobject A: T end", "object A: T\nend\n"},
        {"all on one line", "object A:T X=1 inherited B:U end end",
         "object A: T\n  X = 1\n  inherited B: U\n  end\nend\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrintDfm(ParseDfm(c.text)), c.canonical);
    }
}

TEST(DfmText, ReportsEachErrorWithLineAndPath) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"empty text", "", "Line 1: Unexpected end of text"},
        {"no object keyword", "\n\nobjects A: T end", "Line 3: Expected 'object'"},
        {"name missing", "object : T end", "Line 1: Identifier expected"},
        {"reserved word as a name", "object End: T end", "Line 1: Identifier expected"},
        {"colon missing", "object A T end", "Line 1: Expected ':'"},
        {"class missing", "object A:\n  1", "Line 2: Identifier expected"},
        {"property name not an identifier", "object A: T\n  1 = 2\nend",
         "Line 2: Identifier expected"},
        {"broken property path", "object A: T\n  Font. = 1\nend", "Line 2: Identifier expected"},
        {"equals sign missing", "object A: T\n  Left 1\nend", "Line 2, A.Left: Expected '='"},
        {"property after a child", "object A: T\n  object B: T\n  end\n  Left = 1\nend",
         "Line 4: Expected 'end'"},
        {"end missing", "object A: T\n  Left = 1\n", "Line 3: Unexpected end of text"},
        {"text after the root", "object A: T\nend\nobject B: T\nend",
         "Line 3: Text after the end of the root object"},
        {"comments are not part of the format", "object A: T\n  // note\nend",
         "Line 2: Identifier expected"},
        {"path names the innermost object", "object A: T\n  object B: T\n    X.Y = )\n  end\nend",
         "Line 3, B.X.Y: Invalid property value"},
        {"string ends at its line", WithProperty("'abc\n'"), "Line 2, A.P: Unterminated string"},
        {"string ends at end of text", "object A: T\n  P = 'abc",
         "Line 2, A.P: Unterminated string"},
        {"code without digits", WithProperty("'a'#x"), "Line 2, A.P: Invalid character code"},
        {"code in hex", WithProperty("#$41"), "Line 2, A.P: Invalid character code"},
        {"code above Unicode", WithProperty("#1114112"), "Line 2, A.P: Invalid character code"},
        {"code of a surrogate", WithProperty("#55296"), "Line 2, A.P: Invalid character code"},
        {"code of many digits", WithProperty("#99999999999999999999"),
         "Line 2, A.P: Invalid character code"},
        {"error line after a joined line", "object A: T\n  P = 'a' +\n\n    #x\nend",
         "Line 4, A.P: Invalid character code"},
        {"plus without a string", WithProperty("'a' + 1"), "Line 2, A.P: String expected"},
        {"plus at end of text", "object A: T\n  P = 'a' +", "Line 2, A.P: Unexpected end of text"},
        {"sign alone", WithProperty("- 1"), "Line 2, A.P: Invalid number"},
        {"hex without digits", WithProperty("$G"), "Line 2, A.P: Invalid number"},
        {"fraction without digits", WithProperty("1."), "Line 2, A.P: Invalid number"},
        {"exponent without digits", WithProperty("1e+"), "Line 2, A.P: Invalid number"},
        {"letters after digits", WithProperty("12abc"), "Line 2, A.P: Invalid number"},
        {"second fraction", WithProperty("1.5.2"), "Line 2, A.P: Invalid number"},
        {"integer above int64", WithProperty("9223372036854775808"), "Line 2, A.P: Invalid number"},
        {"integer below int64", WithProperty("-9223372036854775809"),
         "Line 2, A.P: Invalid number"},
        {"hex above int64", WithProperty("$8000000000000000"), "Line 2, A.P: Invalid number"},
        {"float overflow", WithProperty("1e999"), "Line 2, A.P: Invalid number"},
        {"float underflow", WithProperty("1e-999"), "Line 2, A.P: Invalid number"},
        {"no value", WithProperty(""), "Line 3, A.P: Invalid property value"},
        {"stray byte as value", WithProperty("\x80"), "Line 2, A.P: Invalid property value"},
        {"value missing at end", "object A: T\n  P =", "Line 2, A.P: Unexpected end of text"},
        {"set without comma", WithProperty("[a b]"), "Line 2, A.P: Expected ',' or ']'"},
        {"set of numbers", WithProperty("[1]"), "Line 2, A.P: Identifier expected"},
        {"set with trailing comma", WithProperty("[a,]"), "Line 2, A.P: Identifier expected"},
        {"list not closed", "object A: T\n  P = (\n    'x'\n",
         "Line 4, A.P: Unexpected end of text"},
        {"list with commas", WithProperty("(1, 2)"), "Line 2, A.P: Invalid property value"},
        {"binary of odd length", WithProperty("{ABC}"), "Line 2, A.P: Invalid binary value"},
        {"binary with non-hex", WithProperty("{0G}"), "Line 2, A.P: Invalid binary value"},
        {"binary not closed", "object A: T\n  P = {00", "Line 2, A.P: Unexpected end of text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Line, path and wording are compared as one string, so changing a parser message means
        // changing its rows here. Text that is wrongly accepted shows up as "(read)".
        EXPECT_EQ(ErrorOf(c.text), c.message);
    }
}

// n objects, each inside the previous one, each on its own line.
std::string NestedObjects(int n) {
    std::string text;
    // Object number i, counted from 0, opens on line i + 1, so the line in an error tells which
    // level was refused.
    for (int i = 0; i < n; ++i)
        text += "object O" + std::to_string(i) + ": T\n";
    for (int i = 0; i < n; ++i)
        text += "end\n";
    return text;
}

// A property holding n lists, each inside the previous one.
std::string NestedLists(int n) {
    return WithProperty(std::string(static_cast<size_t>(n), '(') + "1" +
                        std::string(static_cast<size_t>(n), ')'));
}

// The smallest description, padded with trailing spaces to the given size.
std::string PaddedTo(size_t size) {
    std::string text = "object A: T end";
    // The text is 15 characters long, so a smaller size would cut it instead of padding it. The
    // spaces follow the final end, where whitespace is allowed, and so change nothing but the
    // size.
    text.resize(size, ' ');
    return text;
}

TEST(DfmText, EnforcesItsBounds) {
    struct Case {
        const char* name;
        // A function instead of a string, so the text is built when its row runs and the largest
        // ones are not all in memory together.
        std::function<std::string()> text;
        const char* message;
    };
    const Case cases[] = {
        {"deepest object nesting", [] { return NestedObjects(DfmMaxObjectDepth); }, "(read)"},
        {"one object too deep", [] { return NestedObjects(DfmMaxObjectDepth + 1); },
         "Line 65: Nesting too deep"},
        {"deepest list nesting", [] { return NestedLists(DfmMaxListDepth); }, "(read)"},
        {"one list too deep", [] { return NestedLists(DfmMaxListDepth + 1); },
         "Line 2, A.P: Nesting too deep"},
        {"largest text", [] { return PaddedTo(DfmMaxTextSize); }, "(read)"},
        {"one byte too many", [] { return PaddedTo(DfmMaxTextSize + 1); },
         "Line 1: Description too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.text()), c.message);
    }
}

TEST(DfmText, PrintsEachValueCanonicallyAndReadsItBack) {
    struct Case {
        const char* name;
        TDfmValue value;
        const char* printed;
    };
    // Well-formed UTF-8 and printable ASCII stay inside quotes; control characters and bytes
    // outside a well-formed sequence become #N. So E2 82 followed by x prints as #226#130'x'. A
    // whole float keeps its ".0", because a plain 2 would read back as an integer. When adding
    // rows, note that a C++ hex escape takes in all hex digits after it: "\x82x" works because x
    // is not one.
    const Case cases[] = {
        {"printable ASCII quoted", Str("a b~"), "'a b~'"},
        {"quote doubled", Str("it's"), "'it''s'"},
        {"empty string", Str(""), "''"},
        {"NUL between parts", Str("a\0b"s), "'a'#0'b'"},
        {"only codes", Str("\r\n"), "#13#10"},
        {"lone high byte", Str("\xE9"), "#233"},
        {"DEL", Str("\x7F"), "#127"},
        {"UTF-8 kept raw", Str("caf\xC3\xA9 \xF0\x9F\x98\x80"), "'caf\xC3\xA9 \xF0\x9F\x98\x80'"},
        {"overlong sequence as bytes", Str("\xC0\x80"), "#192#128"},
        {"surrogate sequence as bytes", Str("\xED\xA0\x80"), "#237#160#128"},
        {"cut sequence as bytes", Str("\xE2\x82x"), "#226#130'x'"},
        {"sequence above Unicode as bytes", Str("\xF4\x90\x80\x80"), "#244#144#128#128"},
        {"first two-byte sequence raw", Str("\xC2\x80"), "'\xC2\x80'"},
        {"overlong two-byte sequence as bytes", Str("\xC1\xBF"), "#193#191"},
        {"first three-byte sequence raw", Str("\xE0\xA0\x80"), "'\xE0\xA0\x80'"},
        {"overlong three-byte sequence as bytes", Str("\xE0\x9F\xBF"), "#224#159#191"},
        {"sequences beside the surrogates raw", Str("\xED\x9F\xBF\xEE\x80\x80"),
         "'\xED\x9F\xBF\xEE\x80\x80'"},
        {"last surrogate as bytes", Str("\xED\xBF\xBF"), "#237#191#191"},
        {"first four-byte sequence raw", Str("\xF0\x90\x80\x80"), "'\xF0\x90\x80\x80'"},
        {"overlong four-byte sequence as bytes", Str("\xF0\x8F\xBF\xBF"), "#240#143#191#191"},
        {"last code point raw", Str("\xF4\x8F\xBF\xBF"), "'\xF4\x8F\xBF\xBF'"},
        {"smallest integer", Int(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"whole float keeps a fraction", Flt(2.0), "2.0"},
        {"negative zero", Flt(-0.0), "-0.0"},
        {"shortest float", Flt(0.1), "0.1"},
        {"large float", Flt(1e20), "1e+20"},
        {"largest float", Flt(std::numeric_limits<double>::max()), "1.7976931348623157e+308"},
        {"smallest float", Flt(std::numeric_limits<double>::denorm_min()), "5e-324"},
        {"identifier", Id("bsDialog"), "bsDialog"},
        {"set", SetOf({"fsBold", "fsItalic"}), "[fsBold, fsItalic]"},
        {"empty set", SetOf({}), "[]"},
        {"binary", Bin("\x0A\xFF\0"s), "{0AFF00}"},
        {"empty list", ListOf({}), "()"},
        {"nested list", ListOf({Int(1), ListOf({Str("x"), ListOf({})}), Str("")}),
         "(\n    1\n    (\n      'x'\n      ())\n    '')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDfmObject tree = Obj("A", "T", {{"P", c.value}});
        // The value starts after two spaces of indent, so the items of a list in the table are
        // written with four, and those of a list inside it with six.
        EXPECT_EQ(PrintDfm(tree), "object A: T\n  P = "s + c.printed + "\nend\n");
        // Reading back also shows that the smallest float, 5e-324, is accepted, although 1e-999 is
        // refused as an underflow.
        ExpectRoundTrip(tree);
    }
}

// A tree of nested objects, each with values of every kind.
TDfmObject DeepTree(int depth) {
    // The depth goes into the names and values, so levels that were swapped or lost would make the
    // trees differ. The caption adds a quote and a line break, and the list a string of a single
    // NUL.
    TDfmObject obj = Obj("O" + std::to_string(depth), "TKind" + std::to_string(depth % 3),
                         {{"Tag", Int(depth)},
                          {"Caption", Str("level '" + std::to_string(depth) + "'\n")},
                          {"Items.Strings", ListOf({Str("a"), Str(""), Str("\0"s)})}});
    // Odd depths are inherited, so both keywords alternate down the tree.
    obj.inherited = depth % 2 == 1;
    // Depth 1 ends the recursion without children. DeepTree(n) is therefore exactly n objects
    // deep, since each leaf sits beside the next level and not below it.
    if (depth > 1) {
        obj.children.push_back(DeepTree(depth - 1));
        // A sibling after the deep subtree shows that reading returns to the right level after
        // many ends. It has no properties, which covers the empty object as well.
        obj.children.push_back(Obj("Leaf" + std::to_string(depth), "TLeaf", {}));
    }
    return obj;
}

TEST(DfmText, RoundTripsLargeAndDeepContent) {
    std::string everyByte;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    TDfmValue deepList = Str("core");
    // Wrapping the string DfmMaxListDepth times puts the innermost list exactly at the limit. The
    // nested list comes first among the items, so the quote and the number have to be read after
    // coming back out of it.
    for (int i = 0; i < DfmMaxListDepth; ++i)
        deepList = ListOf({deepList, Str("'"), Int(i)});

    struct Case {
        const char* name;
        TDfmObject tree;
    };
    const Case cases[] = {
        {"every byte in a string", Obj("A", "T", {{"P", Str(everyByte + everyByte)}})},
        {"every byte in a binary", Obj("A", "T", {{"P", Bin(everyByte)}})},
        {"lists nested to the limit", Obj("A", "T", {{"P", deepList}})},
        {"objects nested to the limit", DeepTree(DfmMaxObjectDepth)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRoundTrip(c.tree);
    }
}

TEST(DfmText, ComparesContentNotLines) {
    // Holds a list at the root and an identifier in a child, so that each change below has
    // something to alter.
    const TDfmObject base =
        Obj("A", "T", {{"P", ListOf({Int(1), Str("x")})}}, {Obj("B", "U", {{"Q", Id("x")}})});
    struct Case {
        const char* name;
        std::function<void(TDfmObject&)> change;
        bool equal;
    };
    // P is a list, so giving it a text must not matter. Q goes from identifier to string with the
    // same text "x", which leaves the kind as the sole difference.
    const Case cases[] = {
        {"line numbers", [](TDfmObject& o) { o.line = o.properties[0].value.items[1].line = 7; },
         true},
        {"fields the kind does not use", [](TDfmObject& o) { o.properties[0].value.text = "y"; },
         true},
        {"name", [](TDfmObject& o) { o.name = "Z"; }, false},
        {"class name", [](TDfmObject& o) { o.className = "Z"; }, false},
        {"inherited", [](TDfmObject& o) { o.inherited = true; }, false},
        {"property path", [](TDfmObject& o) { o.properties[0].path = "Z"; }, false},
        {"identifier", [](TDfmObject& o) { o.children[0].properties[0].value.text = "y"; }, false},
        {"list item", [](TDfmObject& o) { o.properties[0].value.items[0].integer = 2; }, false},
        {"value kind",
         [](TDfmObject& o) { o.children[0].properties[0].value.kind = TDfmValue::String; }, false},
        {"children", [](TDfmObject& o) { o.children.clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row keeps the changes from adding up.
        TDfmObject changed = base;
        c.change(changed);
        // Calls == directly, since some rows expect the trees to differ.
        EXPECT_EQ(changed == base, c.equal);
    }
}

TEST(DfmText, ReadsTheSampleFixture) {
    // The directory of the test data comes from the environment. Without the variable the test
    // fails; it is not skipped.
    const char* dir = std::getenv("CHSL_TEST_DATA");
    ASSERT_NE(dir, nullptr);
    // Binary mode hands the parser the bytes as stored; text mode would turn CR LF into LF on
    // Windows.
    std::ifstream file(std::string(dir) + "/sample.dfm", std::ios::binary);
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const TDfmObject root = ParseDfm(text.str());
    EXPECT_EQ(root.className, "TSelectForm");
    ASSERT_EQ(root.children.size(), 4u);
    EXPECT_EQ(root.children[0].properties.at(2).value, Str("Pick one ('Esc' cancels):"));
    // Compares the tree and its printed text, not the file's own text, so the fixture need not be
    // in canonical layout.
    ExpectRoundTrip(root);
}

TEST(DfmText, FormatsErrorMessages) {
    // With a path, a comma and the path follow the line number; with an empty path, both are left
    // out and the colon comes right after the number.
    EXPECT_EQ(DfmErrorText(12, "SelectList.Caption", "Unterminated string"),
              "Line 12, SelectList.Caption: Unterminated string");
    EXPECT_EQ(DfmErrorText(3, "", "Expected 'object'"), "Line 3: Expected 'object'");
}

} // namespace
