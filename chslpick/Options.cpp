// Parsing of chslpick's command line: --name=value or --name value for options with a value,
// plain --name (or its short form -S) for switches, "--" before items given as arguments. One
// table holds each option once: its forms, its text in --help and what it sets; --help is laid
// out from it.
#include "chslpick/Options.h"
#include "chslpick/ExitStatus.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>

namespace {

// Bounds --width and --height. Their error texts spell out 32767 themselves, so a change here
// needs a change there too.
constexpr int kMaxExtent = 32767; // the largest window side X11 has

// A whole decimal integer within least..most, or nothing.
std::optional<int> ToInt(std::string_view text, int least, int most) {
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused. It stops at
    // the first character it cannot use, which is why end must be the text's end: "12x" yields 12
    // but is refused. A number too large for int shows up in ec, not as a wrapped value.
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < least ||
        value > most)
        return std::nullopt;
    return value;
}

// The option is passed with its dashes and the rule as a phrase, since the message is built from
// them: --width=100 raises "--width=100: must be an integer greater than 180 (and at most 32767)".
int ParseInt(std::string_view option, std::string_view text, int least, int most,
             const char* rule) {
    if (const std::optional<int> v = ToInt(text, least, most)) return *v;
    throw EUsage(std::string(option) + "=" + std::string(text) + ": " + rule);
}

// The power of two a size suffix stands for; -1 for none of K, M, G.
int SuffixShift(std::string_view suffix) {
    // No suffix means plain bytes, a shift by 0. That is a valid result, so failure needs the
    // separate value -1.
    if (suffix.empty()) return 0;
    if (suffix == "K") return 10;
    if (suffix == "M") return 20;
    if (suffix == "G") return 30;
    return -1;
}

// A size in bytes: digits with an optional K, M or G (binary multiples), from 1 to 1024G.
size_t ParseSize(std::string_view option, std::string_view text) {
    // 1024G, that is 1024 << 30. The error text below names the same bound.
    constexpr unsigned long long kMost = 1ULL << 40;
    unsigned long long value = 0;
    const char* const stop = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), stop, value);
    // Whatever from_chars left unread counts as the suffix, so "10KB" has the suffix "KB" and gets
    // -1. Without any leading digit, end stays at the start and the whole text lands here; the
    // next test refuses that case.
    const int shift = SuffixShift(std::string_view(end, static_cast<size_t>(stop - end)));
    // The order matters: a negative shift has to be ruled out before kMost is shifted by it. The
    // bound is shifted down instead of the value up, so nothing can overflow: for "1024G" the
    // limit is 2^40 >> 30 = 1024 and the value passes, while "1025G" is refused.
    if (end == text.data() || ec != std::errc() || shift < 0 || value == 0 ||
        value > (kMost >> shift))
        throw EUsage(std::string(option) + "=" + std::string(text) +
                     ": must be a number of bytes from 1 to 1024G (K, M and G stand for KiB, "
                     "MiB and GiB)");
    return static_cast<size_t>(value << shift);
}

// True for an empty text as well. ParseSeconds relies on this to take ".5" and "5.", and rules out
// the case of both parts being empty itself.
bool AllDigits(std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whole seconds and the digits after the point as milliseconds, rounded up: a time above 0 is
// never 0 ms.
unsigned long long Milliseconds(std::string_view whole, std::string_view fraction) {
    // Expects digits only, and a whole part short enough not to overflow; ParseSeconds checks both
    // first. For "1.2345" the sum goes 1000, 1200, 1230, 1234, and the remaining 5 rounds it up to
    // 1235.
    unsigned long long ms = 0;
    for (const char c : whole)
        ms = ms * 10 + static_cast<unsigned>(c - '0');
    ms *= 1000;
    unsigned scale = 100;
    for (const char c : fraction) {
        // After three digits scale is 0. Further zeros change nothing, so "1.5000" stays 1500,
        // while the first other digit adds one millisecond and ends the work: "0.0004" becomes 1.
        if (scale == 0 && c != '0') return ms + 1; // below a millisecond
        ms += scale * static_cast<unsigned>(c - '0');
        scale /= 10;
    }
    return ms;
}

// A number of seconds above 0, such as 10 or 0.5, in milliseconds; at most what a timer
// counts, 2147483.647 s (about 24.8 days).
unsigned ParseSeconds(std::string_view option, std::string_view text) {
    constexpr unsigned long long kMostMs = 2147483647;
    // Without a point, substr(0, npos) takes the whole text as seconds. With two points, the
    // second falls into the fraction, where AllDigits refuses it.
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // Seven digits are enough for 2147483 and keep the sums in Milliseconds far from overflow.
    // Leading zeros count too, so "00000010" is refused for its length.
    const bool wellFormed = !(whole.empty() && fraction.empty()) && AllDigits(whole) &&
                            AllDigits(fraction) && whole.size() <= 7;
    // A malformed text becomes 0, which joins it with a time of zero in the single error below.
    // Because of the rounding up, "2147483.6471" gives 2147483648 and is just over the limit.
    const unsigned long long ms = wellFormed ? Milliseconds(whole, fraction) : 0;
    if (ms == 0 || ms > kMostMs)
        throw EUsage(std::string(option) + "=" + std::string(text) +
                     ": must be a number of seconds greater than 0, such as 10 or 0.5 (at most "
                     "2147483.647)");
    return static_cast<unsigned>(ms);
}

TButtonPosition ParseButtons(std::string_view v) {
    if (v == "bottom") return bpBottom;
    if (v == "right") return bpRight;
    if (v == "none") return bpNone;
    throw EUsage("--buttons=" + std::string(v) + ": expected bottom, right or none");
}

// Each accepted form sets Position, so the last --position given decides. Left and Top are written
// by the X,Y form alone and may keep old values under center or default.
void ParsePosition(std::string_view v, PickOptions& o) {
    if (v == "center") return void(o.Position = fposCenter);
    if (v == "default") return void(o.Position = fposDefault);
    // The split is at the first comma, so in "1,2,3" the second part is "2,3", which ToInt
    // refuses. Blanks are refused as well: "10, 20" fails, "-5,20" passes.
    const size_t comma = v.find(',');
    const std::optional<int> x =
        comma == std::string_view::npos ? std::nullopt : ToInt(v.substr(0, comma), -32768, 32767);
    const std::optional<int> y =
        comma == std::string_view::npos ? std::nullopt : ToInt(v.substr(comma + 1), -32768, 32767);
    // This asks whether the numbers are present, not whether they are nonzero, so "0,0" is a valid
    // position. Both are checked before o is touched.
    if (!x || !y)
        throw EUsage("--position=" + std::string(v) +
                     ": expected center, default or X,Y with integers from -32768 to 32767");
    o.Left = *x;
    o.Top = *y;
    o.Position = fposAbsolute;
}

// "VALUE:STATUS" of --button and --key: the value (not empty) and an exit status from 10 to 99,
// which no other outcome has; the action of that status gets the value.
void AddAction(PickOptions& o, std::string_view option, std::string_view v,
               AnsiString PickAction::*field) {
    // The last colon separates the status, so a label may hold colons itself: "Save: all:12" gives
    // "Save: all" and 12.
    const size_t colon = v.rfind(':');
    // The range comes from ExitStatus.h, while the error below spells it out as 10 to 99; the two
    // have to agree.
    const std::optional<int> status =
        colon == std::string_view::npos
            ? std::nullopt
            : ToInt(v.substr(colon + 1), kExitFirstAction, kExitLastAction);
    // A missing colon has already left status empty. A colon at 0 means there is no value before
    // it.
    if (!status || colon == 0)
        throw EUsage(std::string(option) + "=" + std::string(v) +
                     ": expected VALUE:STATUS with an exit status from 10 to 99");
    const std::string_view value = v.substr(0, colon);
    // The member pointer tells --key from --button. A label has no key to check and gets the
    // nonzero 1 so that it passes the test below; 1 must not be one of the window's own keys, or
    // each --button would be refused.
    const TShortCut key = field == &PickAction::Key ? TextToShortCut(value) : TShortCut{1};
    // A zero key means the text names none, and is caught before IsWindowKey is asked. The message
    // tells the two reasons apart by the same zero.
    if (!key || TChooselet::IsWindowKey(key))
        throw EUsage(std::string(option) + "=" + std::string(v) + ": " + std::string(value) +
                     (key ? " is the window's own key" : " names no key") +
                     " (keys such as Ctrl+E, Alt+1, Delete or F2)");
    // The status identifies an action, so --button and --key meet in one entry whichever comes
    // first: "&Delete:12" and "Del:12" give one action with a label and a key. Giving the same
    // option again with the same status replaces its earlier value.
    auto it = std::find_if(o.Actions.begin(), o.Actions.end(),
                           [&](const PickAction& a) { return a.Status == *status; });
    // A new action starts with both texts empty and goes to the end, so actions stand in the order
    // their statuses were first named. The iterator is taken from insert, as the old one is the
    // end position and points at no element.
    if (it == o.Actions.end()) it = o.Actions.insert(o.Actions.end(), PickAction{{}, {}, *status});
    (*it).*field = AnsiString(value);
}

// The filter's modes by their names on the command line; only those this build has are taken.
struct MatchName {
    const char* Name;
    TMatchMode Mode;
};
// The order here is the order of the names in --help and in the error for a bad --match. A new
// mode needs a row here to be reachable from the command line.
constexpr MatchName kMatchNames[] = {{"words", mmWords},
                                     {"fuzzy", mmFuzzy},
                                     {"exact", mmExact},
                                     {"glob", mmGlob},
                                     {"regex", mmRegex}};

// The built modes' names joined by separator, the last one by last.
std::string BuiltMatchNames(const char* separator, const char* last) {
    // With words, exact and glob built, the separators ", " and " or " give "words, exact or
    // glob", and "|" for both gives "words|exact|glob".
    std::vector<const char*> names;
    for (const MatchName& m : kMatchNames)
        if (MatchModeBuilt(m.Mode)) names.push_back(m.Name);
    std::string out;
    // The first name is tested for before the last one, since a lone name is both and must have
    // nothing in front of it.
    for (size_t k = 0; k < names.size(); ++k)
        out += (k == 0 ? "" : k + 1 == names.size() ? last : separator) + std::string(names[k]);
    return out;
}

// OptionDef::Value keeps a bare pointer, so the string behind it has to live as long as the option
// table. A static string does; a temporary would leave the pointer dangling.
const char* MatchValue() {
    static const std::string value = BuiltMatchNames("|", "|");
    return value.c_str();
}

// A mode that exists but is not built gets the same error as an unknown name, and the error lists
// just the names that would be accepted.
TMatchMode ParseMatch(std::string_view v) {
    for (const MatchName& m : kMatchNames)
        if (v == m.Name && MatchModeBuilt(m.Mode)) return m.Mode;
    throw EUsage("--match=" + std::string(v) + ": expected " + BuiltMatchNames(", ", " or "));
}

// The character of --delimiter: one UTF-8 character, or \t for a tab.
int ParseDelimiter(std::string_view v) {
    // This is the two characters backslash and t, as a shell passes them from '\t'. A real tab
    // byte takes the general path below.
    if (v == "\\t") return '\t';
    // char may be signed, and then bytes from 0x80 up would be negative and fail the comparisons
    // below.
    const auto byte = [&v](size_t k) { return static_cast<unsigned char>(v[k]); };
    // An empty value gets lead 0 and so length 1, which its size of 0 does not match; it is
    // refused without reading v[0].
    const unsigned lead = v.empty() ? 0u : byte(0);
    // The lead byte alone tells the length. Bytes from 0x80 to 0xC1, which cannot begin a
    // character, fall under 2 here and are refused by the next line.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    bool valid = v.size() == length && (lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4));
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 that leaves 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    int c = static_cast<int>(length == 1 ? lead : lead & (0x7Fu >> length));
    // valid stands in the loop condition because it covers the size check: with fewer bytes than
    // the lead promises, byte(k) would read past the end.
    for (size_t k = 1; valid && k < length; ++k) {
        valid = (byte(k) & 0xC0) == 0x80;
        c = (c << 6) | (byte(k) & 0x3F);
    }
    // Indexed by length, with entry 0 as filler. E0 80 80, for instance, has a proper shape but
    // decodes to 0, below the 0x800 a three-byte form must reach.
    const int least[] = {0, 0, 0x80, 0x800, 0x10000}; // shorter forms are not UTF-8
    if (!valid || c < least[length] || !IsFieldDelimiter(c))
        throw EUsage("--delimiter=" + std::string(v) + ": must be one character (\\t for a tab)");
    return c;
}

// A list of fields as --with-fields and --match-fields take it.
AnsiString FieldList(std::string_view option, std::string_view v) {
    // ParseFieldList serves as a check here: the option keeps the text, not the parsed list. An
    // empty value is refused before it gets that far.
    if (v.empty() || !ParseFieldList(v))
        throw EUsage(std::string(option) + "=" + std::string(v) +
                     ": expected fields from 1 separated by commas, such as 2,3 or 1,3-5");
    return AnsiString(v);
}

// 0 stands for the whole item, and CheckCombination reads it that way too. A typed 0 is refused,
// since fields count from 1.
int ParsePrintField(std::string_view option, std::string_view v) {
    if (v == "all" || v == "ALL") return 0;
    return ParseInt(option, v, 1, 4096, "must be a field from 1 to 4096, or all");
}

// One option: how it is written, what --help says of it, and what it does. --help lists the
// options in the table's order, each as "--name=VALUE" (or "-S, --name") and its text,
// wrapped, with the default in brackets and then the note.
struct OptionDef {
    // Compared as a whole with the text between "--" and "=", so a shortened name such as --cap is
    // unknown.
    const char* Name;            // without the leading "--"
    char Short = 0;              // the one-letter form after "-", or none
    // This also steers the parsing: ParseOptions takes a value, from after "=" or from the next
    // argument, exactly when this is set.
    const char* Value = nullptr; // the value's placeholder in --help; none for a switch
    std::string Help;
    const char* Default = nullptr; // the bracketed part of the help; none for --help itself
    std::string Note = {};         // said after the default
    // Every row has to set this, as ParseOptions calls it unchecked and an empty std::function
    // throws. A switch gets an empty text. A value that does not fit is reported by raising EUsage
    // from here.
    std::function<void(PickOptions&, std::string_view)> Apply;

    bool TakesValue() const { return Value != nullptr; }
};

using Arg = std::string_view; // an option's value as given

// Built at the first call and constant from then on, so the references and pointers that
// FindOption and FindShort return stay valid. An option given twice overwrites its first value,
// except for --column, --select, --select-text, --button and --key, which collect.
const std::vector<OptionDef>& OptionTable() {
    static const std::vector<OptionDef> table = {
        {.Name = "caption",
         .Value = "TEXT",
         .Help = "window caption",
         .Default = "empty",
         .Apply = [](PickOptions& o, Arg v) { o.Caption = v; }},
        {.Name = "title",
         .Value = "TEXT",
         .Help = "title shown above the list",
         .Default = "no title",
         .Apply = [](PickOptions& o, Arg v) { o.Title = AnsiString(v); }},
        {.Name = "multi",
         .Help = "several items may be selected; all selected items are written, in the order "
                 "shown, or the current item when none is",
         .Default = "one item",
         .Apply = [](PickOptions& o, Arg) { o.MultiSel = true; }},
        {.Name = "sort",
         .Help = "show the items sorted, case-insensitively",
         .Default = "input order",
         .Apply = [](PickOptions& o, Arg) { o.Sort = true; }},
        {.Name = "ok-label",
         .Value = "TEXT",
         .Help = "caption of the OK button",
         .Default = "OK",
         .Apply = [](PickOptions& o, Arg v) { o.OkCaption = v; }},
        {.Name = "cancel-label",
         .Value = "TEXT",
         .Help = "caption of the Cancel button",
         .Default = "Cancel",
         .Apply = [](PickOptions& o, Arg v) { o.CancelCaption = v; }},
        {.Name = "buttons",
         .Value = "bottom|right|none",
         .Help = "where the OK and Cancel buttons stand; none hides them (then Enter and Esc do "
                 "nothing)",
         .Default = "bottom",
         .Apply = [](PickOptions& o, Arg v) { o.Buttons = ParseButtons(v); }},
        {.Name = "width",
         .Value = "N",
         .Help = "outer width in pixels, greater than 180",
         .Default = "280",
         .Apply =
             [](PickOptions& o, Arg v) {
                 // 181 is the smallest value that is "greater than 180": --width=180 is refused,
                 // --width=181 passes.
                 o.Width = ParseInt("--width", v, 181, kMaxExtent,
                                    "must be an integer greater than 180 (and at most 32767)");
             }},
        {.Name = "height",
         .Value = "N",
         .Help = "outer height in pixels, greater than 180",
         .Default = "270",
         .Apply =
             [](PickOptions& o, Arg v) {
                 o.Height = ParseInt("--height", v, 181, kMaxExtent,
                                     "must be an integer greater than 180 (and at most 32767)");
             }},
        {.Name = "sizeable",
         .Help = "the window can be resized, not below its size",
         .Default = "fixed size",
         .Apply = [](PickOptions& o, Arg) { o.Sizeable = true; }},
        {.Name = "tool-window",
         .Help = "narrow caption bar of a tool window",
         .Default = "normal caption",
         .Apply = [](PickOptions& o, Arg) { o.ToolWindow = true; }},
        {.Name = "position",
         .Value = "center|default|X,Y",
         .Help = "centred on the screen, where the window manager puts new windows, or the "
                 "frame's top-left corner at X,Y",
         .Default = "center",
         .Apply = [](PickOptions& o, Arg v) { ParsePosition(v, o); }},
        {.Name = "double-click-accepts",
         .Help = "kept for older scripts: a double-click confirms anyway",
         .Default = "on",
         .Apply = [](PickOptions&, Arg) {}}, // what a double-click does anyway
        {.Name = "column",
         .Value = "TITLE",
         .Help = "show the items in columns, split into fields at the --delimiter, with TITLE "
                 "over the next column (repeatable); the last column shows the rest of each "
                 "item; drag a title's edge to resize its column",
         .Default = "one column",
         .Apply = [](PickOptions& o, Arg v) { o.Columns.emplace_back(v); }},
        {.Name = "delimiter",
         .Value = "C",
         .Help = "the character between an item's fields (\\t: a tab)",
         .Default = "tab",
         .Apply = [](PickOptions& o, Arg v) { o.Delimiter = ParseDelimiter(v); }},
        {.Name = "with-fields",
         .Value = "LIST",
         .Help = "show only these fields, one column each, such as 2,3 or 1,3-5 (from 1)",
         .Default = "all",
         .Apply = [](PickOptions& o, Arg v) { o.WithFields = FieldList("--with-fields", v); }},
        {.Name = "match-fields",
         .Value = "LIST",
         .Help = "the filter looks at these fields only, as --with-fields",
         .Default = "the whole item",
         .Apply = [](PickOptions& o, Arg v) { o.MatchFields = FieldList("--match-fields", v); }},
        {.Name = "print-field",
         .Value = "N|all",
         .Help = "write field N of each chosen item instead of the whole item (all: the whole "
                 "item, its fields as they came); with --format, {s} is that field",
         .Default = "all",
         .Apply = [](PickOptions& o,
                     Arg v) { o.PrintField = ParsePrintField("--print-field", v); }},
        {.Name = "print-column",
         .Value = "N|all",
         .Help = "the same as --print-field",
         .Default = "all",
         .Apply = [](PickOptions& o,
                     Arg v) { o.PrintField = ParsePrintField("--print-column", v); }},
        {.Name = "filter",
         .Help = "show a filter line above the list: typing narrows the list to the items "
                 "holding every space-separated word (letters without case, in every script); Up, "
                 "Down, "
                 "PageUp, PageDown, Ctrl+Home and Ctrl+End move in the list; Enter confirms, "
                 "Esc cancels",
         .Default = "no filter line",
         .Apply = [](PickOptions& o, Arg) { o.ShowFilter = true; }},
        {.Name = "match",
         .Value = MatchValue(),
         .Help = "how the filter line matches: words, every space-separated word anywhere in "
                 "the item, in any order; exact, the text as typed, spaces and case included; "
                 "fuzzy, each word's letters in order, the best matches first; glob, each word "
                 "a pattern of *, ? and [...] found anywhere in the item (n*t finds nooty); "
                 "regex, a PCRE2 regular expression found in the item",
         .Default = "words",
         .Apply = [](PickOptions& o, Arg v) { o.Match.Mode = ParseMatch(v); }},
        {.Name = "smart-case",
         .Help = "a filter text holding an upper-case letter matches case-sensitively",
         .Default = "case ignored",
         .Apply = [](PickOptions& o, Arg) { o.Match.SmartCase = true; }},
        {.Name = "ignore-accents",
         .Help = "letters in the filter line match with or without their accents",
         .Default = "accents count",
         .Apply = [](PickOptions& o, Arg) { o.Match.IgnoreAccents = true; }},
        {.Name = "query",
         .Value = "TEXT",
         .Help = "start the filter line with TEXT (implies --filter)",
         .Default = "empty",
         .Apply =
             [](PickOptions& o, Arg v) {
                 o.Query = AnsiString(v);
                 // Set for an empty TEXT too, so --query= shows an empty filter line. No option
                 // turns the filter off again, so the place of --query on the command line does
                 // not matter.
                 o.ShowFilter = true;
             }},
        {.Name = "placeholder",
         .Value = "TEXT",
         .Help = "the filter line's hint, shown greyed while it is empty (implies --filter)",
         .Default = "Filter",
         .Apply =
             [](PickOptions& o, Arg v) {
                 o.Placeholder = AnsiString(v);
                 o.ShowFilter = true;
             }},
        {.Name = "print-query",
         .Help = "on OK, write the filter line's text first, then the choice (on OK with "
                 "nothing shown, the text alone, exit status 1)",
         .Default = "off",
         .Apply = [](PickOptions& o, Arg) { o.PrintQuery = true; }},
        {.Name = "select",
         .Value = "N",
         .Help = "start on the item at input position N (0 is the first line), also when "
                 "sorted; may be given again: under --multi every item named is marked, the "
                 "first is current",
         .Default = "the first item shown",
         .Apply =
             [](PickOptions& o, Arg v) {
                 // The order given is kept, because the first position is the current item. The
                 // upper bound is the largest int. A position beyond the last item passes here, as
                 // no items are counted while parsing.
                 o.Select.push_back(ParseInt("--select", v, 0, 2147483647,
                                             "must be an item's position, an integer from 0"));
             }},
        {.Name = "select-text",
         .Value = "TEXT",
         .Help = "as --select, the first item whose text is exactly TEXT (bytes); one that no "
                 "item has is left out, without an error (while the input streams, the window "
                 "waits for the items named, or for the end)",
         .Default = "the first item shown",
         .Apply = [](PickOptions& o, Arg v) { o.SelectText.emplace_back(v); }},
        {.Name = "select-1",
         .Help = "when exactly one item matches the --query, write it and exit 0 without a "
                 "window; waits for the end of input first",
         .Default = "off",
         .Apply = [](PickOptions& o, Arg) { o.SelectOne = true; }},
        {.Name = "exit-0",
         .Help = "when no item matches the --query (or there is none), exit 1 without a "
                 "window; waits for the end of input first",
         .Default = "off",
         .Apply = [](PickOptions& o, Arg) { o.ExitZero = true; }},
        {.Name = "accept-typed",
         .Help = "the filter line's text may be the answer (implies --filter): OK or Enter "
                 "with nothing shown and nothing marked, or Ctrl+Enter at any time, writes it "
                 "and exits 0; with no input the window is a plain prompt",
         .Default = "items only",
         .Apply =
             [](PickOptions& o, Arg) {
                 // Typed text needs a line to type it in, hence the filter. CheckCombination
                 // refuses this together with --modeless.
                 o.AcceptTyped = true;
                 o.ShowFilter = true;
             }},
        {.Name = "print-index",
         .Help = "write the chosen items' input positions (0 is the first line) instead of "
                 "their text, as --format={i}",
         .Default = "text",
         .Apply = [](PickOptions& o, Arg) { o.PrintIndex = true; }},
        {.Name = "format",
         .Value = "FMT",
         .Help = "write each chosen item as FMT: text with the fields {s} the item's text, {i} "
                 "its input position from 0, {n} from 1, {q} the filter line's text; \\t, "
                 "\\n, \\\\, \\{ and \\} stand for a tab, a newline, a backslash and braces "
                 "(such as --format='{n}\\t{s}')",
         .Default = "{s}",
         .Apply =
             [](PickOptions& o, Arg v) {
                 // The parser's own exception is turned into EUsage, with the option and its value
                 // in front, so a bad format reaches the caller in the same way as other bad
                 // values.
                 try {
                     o.Format = ChoiceFormat::Parse(v);
                 } catch (const EBadFormat& e) {
                     throw EUsage("--format=" + std::string(v) + ": " + e.what());
                 }
             }},
        {.Name = "preview",
         .Value = "CMD",
         .Help = "beside the list, the output of the shell command CMD for the current item, "
                 "with {} the item quoted for the shell, {i} its input position from 0 and "
                 "{n} from 1 (such as --preview='head -50 {}'); colours shown; a move cancels the "
                 "command "
                 "of the item left; at most 256 KiB of output is kept; a window of the default "
                 "size grows to 640x400",
         .Default = "no preview",
         .Apply = [](PickOptions& o, Arg v) { o.Preview = std::string(v); }},
        {.Name = "preview-position",
         .Value = "right|bottom",
         .Help = "where the --preview pane stands",
         .Default = "right",
         .Apply =
             [](PickOptions& o, Arg v) {
                 // Checked first, so that the line below may take anything but "right" as bottom.
                 if (v != "right" && v != "bottom")
                     throw EUsage("--preview-position=" + std::string(v) +
                                  ": expected right or bottom");
                 o.PreviewPosition = v == "right" ? ppRight : ppBottom;
             }},
        {.Name = "modeless",
         .Help = "keep the list up, always on top, and write each double-clicked item (or the "
                 "current one on Enter) at once; ends when the window is closed (OK and Cancel "
                 "do nothing there)",
         .Default = "one modal choice",
         .Apply = [](PickOptions& o, Arg) { o.Modeless = true; }},
        {.Name = "button",
         .Value = "LABEL:STATUS",
         .Help = "an action button LABEL beside OK (an & before a letter makes Alt and that "
                 "letter its key): it writes the choice as OK does and exits with STATUS, from "
                 "10 to 99 (with --modeless: writes the current item and ends so); repeatable; "
                 "the action of a --key with the same STATUS",
         .Default = "none",
         .Apply = [](PickOptions& o, Arg v) { AddAction(o, "--button", v, &PickAction::Label); }},
        {.Name = "key",
         .Value = "KEY:STATUS",
         .Help = "an action key, as --button but without a button: Ctrl+, Shift+ and Alt+ "
                 "before a letter, a digit, F1 to F24, Delete, Insert, Home, End, PageUp, "
                 "PageDown, Tab, Space or Backspace (not Enter, Ctrl+Enter or Esc); keys "
                 "the filter line uses itself (letters, digits) take Ctrl or Alt there",
         .Default = "none",
         .Apply = [](PickOptions& o, Arg v) { AddAction(o, "--key", v, &PickAction::Key); }},
        {.Name = "timeout",
         .Value = "S",
         .Help = "cancel S seconds (such as 10 or 0.5) after the start, whatever the window "
                 "waits for, modal or --modeless, with exit status 5",
         .Default = "no time limit",
         .Apply = [](PickOptions& o, Arg v) { o.TimeoutMs = ParseSeconds("--timeout", v); }},
        {.Name = "timeout-accepts",
         .Help = "when the --timeout passes, write the current item (or the marked ones) as OK "
                 "would, still with exit status 5",
         .Default = "nothing written",
         .Apply = [](PickOptions& o, Arg) { o.TimeoutAccepts = true; }},
        {.Name = "null",
         .Short = '0',
         .Help = "items are NUL-separated on input and output",
         .Default = "newline",
         .Apply = [](PickOptions& o, Arg) { o.NulSeparated = true; }},
        {.Name = "max-input",
         .Value = "SIZE",
         .Help = "refuse more than SIZE bytes of input in all; a number with K, M or G for KiB, "
                 "MiB or GiB",
         .Default = "1G",
         .Note = ". One item over " + std::to_string(kMaxItemBytes >> 20) + "M, or more than " +
                 std::to_string(kMaxItems) + " items, is refused whatever SIZE is",
         .Apply = [](PickOptions& o, Arg v) { o.MaxInput = ParseSize("--max-input", v); }},
        {.Name = "help",
         .Short = 'h',
         .Help = "show this help and exit",
         .Apply = [](PickOptions& o, Arg) { o.Help = true; }},
        {.Name = "version",
         .Help = "show the version and exit",
         .Apply = [](PickOptions& o, Arg) { o.Version = true; }},
    };
    return table;
}

// Raises instead of returning null, so callers need no check. An empty name, as in "--=x", matches
// no row and ends in the same error.
const OptionDef& FindOption(std::string_view name) {
    for (const OptionDef& d : OptionTable())
        if (name == d.Name) return d;
    throw EUsage("unknown option --" + std::string(name) + " (see --help)");
}

// The option of a short form such as "-0"; null for anything else.
const OptionDef* FindShort(std::string_view arg) {
    // The length must be exactly two, so short switches cannot be joined: "-0h" is no option, and
    // ParseOptions reports it as an unexpected argument.
    if (arg.size() != 2 || arg[0] != '-') return nullptr;
    for (const OptionDef& d : OptionTable())
        if (d.Short != 0 && arg[1] == d.Short) return &d;
    return nullptr;
}

// Options that contradict each other.
void CheckCombination(const PickOptions& o) {
    // Runs on the finished options, so the order on the command line makes no difference to what
    // is refused.
    if (!o.Select.empty() && !o.SelectText.empty())
        throw EUsage("--select and --select-text name the item to start on: give one of them");
    if (o.PrintIndex && o.Format)
        throw EUsage("--print-index and --format both say what is written: give one of them");
    // --print-column sets the same field and gets this error too. With "all" the field is 0, which
    // agrees with --print-index.
    if (o.PrintIndex && o.PrintField > 0)
        throw EUsage("--print-index and --print-field both say what is written: give one of them");
    // Zero means that no --timeout was given. ParseSeconds refuses a time of 0, so the two cannot
    // be confused.
    if (o.TimeoutAccepts && !o.TimeoutMs) throw EUsage("--timeout-accepts needs a --timeout");
    if (o.AcceptTyped && o.Modeless)
        throw EUsage("--accept-typed needs a modal choice: --modeless writes only the items "
                     "double-clicked");
    if (o.PrintQuery && o.Modeless)
        throw EUsage("--print-query needs a modal choice: --modeless writes each item as it "
                     "is chosen, with no first line for the query");
}

// --help's layout: an option's text starts in this column, and no line is longer than the width.
constexpr size_t kHelpColumn = 26;
// Leaves 64 columns for the text. Words are not split, and a default in brackets counts as one
// word, so each has to fit in those 64.
constexpr size_t kHelpWidth = 90;
// The wrapping in AppendOptionHelp looks for real spaces and passes over this character; it is
// turned back into a space once the lines are cut.
constexpr char kUnbroken = '\x1f'; // a space in the text where no line ends

// "--name=VALUE", or "-S, --name"; a long form alone lines up with the long form above it.
std::string OptionColumn(const OptionDef& d, size_t& longIndent) {
    // longIndent is carried from one call to the next, so the result depends on the rows before.
    // It starts at 2; "  -0, " is 6 long, so --null sets it to 6, and --max-input after it is
    // indented by 6 as well.
    std::string column = "  ";
    if (d.Short != 0) {
        column += {'-', d.Short, ',', ' '};
        longIndent = column.size();
    }
    // Pads a row without a short form. After a short form the size already equals longIndent and
    // nothing changes. longIndent must not fall below 2, or this would cut the column.
    column.resize(longIndent, ' ');
    column += "--" + std::string(d.Name);
    if (d.TakesValue()) column += "=" + std::string(d.Value);
    return column;
}

// The option's text with its default (kept on one line) and note.
std::string OptionText(const OptionDef& d) {
    std::string text = d.Help;
    if (d.Default) {
        std::string bracket = "[" + std::string(d.Default) + "]";
        // Makes the bracket one word for the wrapping, so "[the first item shown]" moves to the
        // next line as a whole.
        std::replace(bracket.begin(), bracket.end(), ' ', kUnbroken);
        text += " " + bracket;
    }
    // The note follows the bracket with nothing between, so it has to bring its own punctuation or
    // space, as the one of --max-input does with ". One item".
    return text + d.Note;
}

// The option's column, then its text wrapped at spaces in the text column; a column too wide
// to leave two spaces before the text puts the text on the lines below it.
void AppendOptionHelp(std::string& out, const OptionDef& d, size_t& longIndent) {
    // Kept as an offset, not an iterator, since the appends below may move the string's memory. It
    // limits the final replacement to what this call added.
    const size_t start = out.size();
    std::string line = OptionColumn(d, longIndent);
    // "  --width=N" has 11 characters and shares its line with the text. "
    // --buttons=bottom|right|none" has 29, over the 24 that fit, and gets a line to itself.
    if (line.size() + 2 > kHelpColumn) {
        out += line + "\n";
        line.clear();
    }
    // Pads either the option's column or the line just cleared, so the text starts in the same
    // place in both cases.
    line.resize(kHelpColumn, ' ');
    const std::string text = OptionText(d);
    for (size_t at = 0; at < text.size();) {
        // For the last word find returns npos, and min turns that into the text's end. at then
        // becomes one more than the size, which ends the loop.
        const size_t end = std::min(text.find(' ', at), text.size());
        const size_t length = end - at;
        // A line longer than kHelpColumn already holds a word. Without that test, an overlong
        // first word would push out a blank line before it. The 1 is the space between words; a
        // line of exactly 90 still fits.
        if (line.size() > kHelpColumn && line.size() + 1 + length > kHelpWidth) {
            out += line + "\n";
            line.assign(kHelpColumn, ' ');
        }
        if (line.size() > kHelpColumn) line += ' ';
        line.append(text, at, length);
        at = end + 1;
    }
    out += line + "\n";
    // Has to come after the wrapping, which would otherwise break lines at these spaces.
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), kUnbroken, ' ');
}

} // namespace

// Starts from the defaults in PickOptions and applies the options from left to right. The first
// one that is unknown, malformed or without its value raises EUsage, and no options are returned.
PickOptions ParseOptions(int argc, char** argv) {
    PickOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Tested before anything else, but only where an option may stand: in "--title -- --multi"
        // the "--" is the title, because the value branch below has already consumed it.
        if (arg == "--") {
            // With nothing after "--" the list is set but empty, which stays distinct from no "--"
            // at all. What follows is not parsed, so items may begin with dashes.
            o.ArgItems.emplace(argv + i + 1, argv + argc);
            break;
        }
        const OptionDef* def = FindShort(arg);
        // An optional keeps "--title=", an empty value, apart from "--title", which takes the next
        // argument.
        std::optional<std::string_view> value; // given with "="
        if (!def) {
            if (!arg.starts_with("--"))
                throw EUsage("unexpected argument '" + std::string(arg) +
                             "' (items given as arguments go after --)");
            const std::string_view body = arg.substr(2);
            // The first "=" ends the name, and later ones belong to the value: "--format=a=b" sets
            // the format "a=b".
            const size_t eq = body.find('=');
            def = &FindOption(body.substr(0, eq));
            if (eq != std::string_view::npos) value = body.substr(eq + 1);
        }
        // Even "--multi=" is refused, since an empty value is still a value.
        if (!def->TakesValue()) {
            if (value) throw EUsage("option --" + std::string(def->Name) + " takes no value");
            def->Apply(o, {});
        } else if (value) {
            def->Apply(o, *value);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, so "--position -5,20" works and
            // "--title --multi" sets the title to "--multi". The increment keeps the loop from
            // reading it again as an option.
            def->Apply(o, argv[++i]);
        } else {
            throw EUsage("option --" + std::string(def->Name) + " needs a value");
        }
    }
    // Reached with --help and --version too, as these merely set a flag; a contradiction among the
    // other options still raises.
    CheckCombination(o);
    return o;
}

std::string HelpText() {
    // The raw string ends at the first closing parenthesis directly followed by a double quote, so
    // the help text must not contain that pair. This part ends in a newline, and the first option
    // starts on a line of its own.
    std::string text = R"(Usage: chslpick [OPTION]... [-- ITEM...]
Lets the user choose from a list in a window and writes the choice to standard output.
The items are the lines of standard input (bytes kept exactly, CR included; a last line
without a newline counts; typed at a terminal, they end with Ctrl+D), or the ITEMs after
"--". A choice is confirmed with OK, Enter or a double-click.

Options (default in brackets):
)";
    // The two leading spaces that OptionColumn writes. One variable serves all the rows, which is
    // how an indent set by a short form reaches those below it.
    size_t longIndent = 2;
    for (const OptionDef& d : OptionTable())
        AppendOptionHelp(text, d, longIndent);
    // The newline right after the opening parenthesis makes the blank line below the options. The
    // text ends without a newline, so whoever prints it has to add one.
    return text + R"(
Exit status: 0 chosen (or --modeless closed), 1 cancelled or closed (or --exit-0 found no
match), 2 usage, input or output error (a closed standard stream, a reader of the output
that went away, input over a limit, no usable display), with one line on standard error,
5 the --timeout passed, 10 to 99 the action of that STATUS (--button, --key). Nothing is
written on cancel. A display is needed.

Keys with --multi --filter (the filter line keeps the focus): Up, Down, PageUp, PageDown
(also with Ctrl), Ctrl+Home, Ctrl+End and a click move the framed current row and keep
the marks; Tab, Shift+Enter or Ctrl+Space marks or unmarks the current item and moves on
(Tab moves the focus without both options); Shift with a move marks a range, Ctrl+click
toggles; Alt+A marks every item shown, Alt+D clears every mark (Ctrl+A selects the line's
text). Marks stay on items the filter hides and are written too; OK shows their count.

A menu of three actions on a file (Alt+O, Alt+E, Alt+D or Delete; Enter opens too):
  f=$(ls |
      chslpick --button='&Open:10' --button='&Edit:11' --button='&Delete:12' --key=Del:12)
  case $? in 0|10) xdg-open "$f" ;; 11) "${EDITOR:-vi}" "$f" ;; 12) rm -- "$f" ;; esac)";
}
