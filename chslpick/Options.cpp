// Parsing of chslpick's command line: --name=value or --name value for options with a value,
// plain --name for switches, "--" before items given as arguments.
#include "chslpick/Options.h"

#include <charconv>
#include <functional>
#include <string_view>

namespace {

constexpr int kMaxExtent = 32767; // the largest window side X11 has

// A whole decimal integer within least..most, or nothing.
std::optional<int> ToInt(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < least ||
        value > most)
        return std::nullopt;
    return value;
}

int ParseInt(std::string_view option, std::string_view text, int least, int most,
             const char* rule) {
    if (const std::optional<int> v = ToInt(text, least, most)) return *v;
    throw EUsage(std::string(option) + "=" + std::string(text) + ": " + rule);
}

// The power of two a size suffix stands for; -1 for none of K, M, G.
int SuffixShift(std::string_view suffix) {
    if (suffix.empty()) return 0;
    if (suffix == "K") return 10;
    if (suffix == "M") return 20;
    if (suffix == "G") return 30;
    return -1;
}

// A size in bytes: digits with an optional K, M or G (binary multiples), from 1 to 1024G.
size_t ParseSize(std::string_view option, std::string_view text) {
    constexpr unsigned long long kMost = 1ULL << 40;
    unsigned long long value = 0;
    const char* const stop = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), stop, value);
    const int shift = SuffixShift(std::string_view(end, static_cast<size_t>(stop - end)));
    if (end == text.data() || ec != std::errc() || shift < 0 || value == 0 ||
        value > (kMost >> shift))
        throw EUsage(std::string(option) + "=" + std::string(text) +
                     ": must be a number of bytes from 1 to 1024G (K, M and G stand for KiB, "
                     "MiB and GiB)");
    return static_cast<size_t>(value << shift);
}

bool AllDigits(std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whole seconds and the digits after the point as milliseconds, rounded up: a time above 0 is
// never 0 ms.
unsigned long long Milliseconds(std::string_view whole, std::string_view fraction) {
    unsigned long long ms = 0;
    for (const char c : whole)
        ms = ms * 10 + static_cast<unsigned>(c - '0');
    ms *= 1000;
    unsigned scale = 100;
    for (const char c : fraction) {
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
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    const bool wellFormed = !(whole.empty() && fraction.empty()) && AllDigits(whole) &&
                            AllDigits(fraction) && whole.size() <= 7;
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

void ParsePosition(std::string_view v, PickOptions& o) {
    if (v == "center") return void(o.Position = fposCenter);
    if (v == "default") return void(o.Position = fposDefault);
    const size_t comma = v.find(',');
    const std::optional<int> x =
        comma == std::string_view::npos ? std::nullopt : ToInt(v.substr(0, comma), -32768, 32767);
    const std::optional<int> y =
        comma == std::string_view::npos ? std::nullopt : ToInt(v.substr(comma + 1), -32768, 32767);
    if (!x || !y)
        throw EUsage("--position=" + std::string(v) +
                     ": expected center, default or X,Y with integers from -32768 to 32767");
    o.Left = *x;
    o.Top = *y;
    o.Position = fposAbsolute;
}

struct OptionDef {
    const char* Name; // without the leading "--"
    bool TakesValue;
    std::function<void(PickOptions&, std::string_view)> Apply;
};

const std::vector<OptionDef>& OptionTable() {
    static const std::vector<OptionDef> table = {
        {"caption", true, [](PickOptions& o, std::string_view v) { o.Caption = v; }},
        {"title", true, [](PickOptions& o, std::string_view v) { o.Title = AnsiString(v); }},
        {"multi", false, [](PickOptions& o, std::string_view) { o.MultiSel = true; }},
        {"sort", false, [](PickOptions& o, std::string_view) { o.Sort = true; }},
        {"ok-label", true, [](PickOptions& o, std::string_view v) { o.OkCaption = v; }},
        {"cancel-label", true, [](PickOptions& o, std::string_view v) { o.CancelCaption = v; }},
        {"buttons", true, [](PickOptions& o, std::string_view v) { o.Buttons = ParseButtons(v); }},
        {"width", true,
         [](PickOptions& o, std::string_view v) {
             o.Width = ParseInt("--width", v, 181, kMaxExtent,
                                "must be an integer greater than 180 (and at most 32767)");
         }},
        {"height", true,
         [](PickOptions& o, std::string_view v) {
             o.Height = ParseInt("--height", v, 181, kMaxExtent,
                                 "must be an integer greater than 180 (and at most 32767)");
         }},
        {"sizeable", false, [](PickOptions& o, std::string_view) { o.Sizeable = true; }},
        {"tool-window", false, [](PickOptions& o, std::string_view) { o.ToolWindow = true; }},
        {"position", true, [](PickOptions& o, std::string_view v) { ParsePosition(v, o); }},
        {"double-click-accepts", false, [](PickOptions&, std::string_view) {}}, // the default
        // The filter line.
        {"filter", false, [](PickOptions& o, std::string_view) { o.ShowFilter = true; }},
        {"query", true,
         [](PickOptions& o, std::string_view v) {
             o.Query = AnsiString(v);
             o.ShowFilter = true;
         }},
        {"print-query", false, [](PickOptions& o, std::string_view) { o.PrintQuery = true; }},
        {"select", true,
         [](PickOptions& o, std::string_view v) {
             o.Select = ParseInt("--select", v, 0, 2147483647,
                                 "must be an item's position, an integer from 0");
         }},
        {"print-index", false, [](PickOptions& o, std::string_view) { o.PrintIndex = true; }},
        {"modeless", false, [](PickOptions& o, std::string_view) { o.Modeless = true; }},
        {"max-input", true,
         [](PickOptions& o, std::string_view v) { o.MaxInput = ParseSize("--max-input", v); }},
        {"null", false, [](PickOptions& o, std::string_view) { o.NulSeparated = true; }},
        {"select-text", true,
         [](PickOptions& o, std::string_view v) { o.SelectText = AnsiString(v); }},
        {"timeout", true,
         [](PickOptions& o, std::string_view v) { o.TimeoutMs = ParseSeconds("--timeout", v); }},
        {"help", false, [](PickOptions& o, std::string_view) { o.Help = true; }},
        {"version", false, [](PickOptions& o, std::string_view) { o.Version = true; }},
    };
    return table;
}

const OptionDef& FindOption(std::string_view name) {
    for (const OptionDef& d : OptionTable())
        if (name == d.Name) return d;
    throw EUsage("unknown option --" + std::string(name) + " (see --help)");
}

// Options that contradict each other.
void CheckCombination(const PickOptions& o) {
    if (o.Select && o.SelectText)
        throw EUsage("--select and --select-text name the item to start on: give one of them");
    if (o.PrintQuery && o.Modeless)
        throw EUsage("--print-query needs a modal choice: --modeless writes each item as it "
                     "is chosen, with no first line for the query");
}

} // namespace

PickOptions ParseOptions(int argc, char** argv) {
    PickOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            o.ArgItems.emplace(argv + i + 1, argv + argc);
            break;
        }
        if (arg == "-0") {
            o.NulSeparated = true;
            continue;
        }
        if (arg == "-h") {
            o.Help = true;
            continue;
        }
        if (!arg.starts_with("--"))
            throw EUsage("unexpected argument '" + std::string(arg) +
                         "' (items given as arguments go after --)");
        const std::string_view body = arg.substr(2);
        const size_t eq = body.find('=');
        const OptionDef& def = FindOption(body.substr(0, eq));
        if (!def.TakesValue) {
            if (eq != std::string_view::npos)
                throw EUsage("option --" + std::string(def.Name) + " takes no value");
            def.Apply(o, {});
        } else if (eq != std::string_view::npos) {
            def.Apply(o, body.substr(eq + 1));
        } else if (i + 1 < argc) {
            def.Apply(o, argv[++i]);
        } else {
            throw EUsage("option --" + std::string(def.Name) + " needs a value");
        }
    }
    CheckCombination(o);
    return o;
}

std::string HelpText() {
    return std::string(R"(Usage: chslpick [OPTION]... [-- ITEM...]
Lets the user choose from a list in a window and writes the choice to standard output.
The items are the lines of standard input (bytes kept exactly, CR included; a last line
without a newline counts; typed at a terminal, they end with Ctrl+D), or the ITEMs after
"--". A choice is confirmed with OK, Enter or a double-click.

Options (default in brackets):
  --caption=TEXT          window caption [empty]
  --title=TEXT            title shown above the list [no title]
  --multi                 several items may be selected; all selected items are written,
                          in the order shown, or the current item when none is [one item]
  --sort                  show the items sorted, case-insensitively [input order]
  --ok-label=TEXT         caption of the OK button [OK]
  --cancel-label=TEXT     caption of the Cancel button [Cancel]
  --buttons=bottom|right|none
                          where the OK and Cancel buttons stand; none hides them (then
                          Enter and Esc do nothing) [bottom]
  --width=N               outer width in pixels, greater than 180 [280]
  --height=N              outer height in pixels, greater than 180 [270]
  --sizeable              the window can be resized, not below its size [fixed size]
  --tool-window           narrow caption bar of a tool window [normal caption]
  --position=center|default|X,Y
                          centred on the screen, where the window manager puts new
                          windows, or the frame's top-left corner at X,Y [center]
  --double-click-accepts  kept for older scripts: a double-click confirms anyway [on]
  --filter                show a filter line above the list: typing narrows the list to
                          the items holding every space-separated word (ASCII letters
                          without case); Up, Down, PageUp, PageDown, Ctrl+Home and Ctrl+End
                          move in the list; Enter confirms, Esc cancels [no filter line]
  --query=TEXT            start the filter line with TEXT (implies --filter) [empty]
  --print-query           on OK, write the filter line's text first, then the choice (on
                          OK with nothing shown, the text alone, exit status 1) [off]
  --select=N              start on the item at input position N (0 is the first line),
                          also when sorted [the first item shown]
  --print-index           write the chosen items' input positions (0 is the first line)
                          instead of their text [text]
  --modeless              keep the list up, always on top, and write each double-clicked
                          item (or the current one on Enter) at once; ends when the window
                          is closed (OK and Cancel do nothing there) [one modal choice]
  --select-text=TEXT      start on the first item whose text is exactly TEXT (bytes); none
                          such is an error [the first item shown]
  --timeout=S             cancel after S seconds (such as 10 or 0.5), modal or --modeless,
                          with exit status 5 [no time limit]
  -0, --null              items are NUL-separated on input and output [newline]
      --max-input=SIZE    refuse more than SIZE bytes of input in all; a number with K, M
                          or G for KiB, MiB or GiB [1G]. One item over )") +
           std::to_string(kMaxItemBytes >> 20) + R"(M, or more than
                          )" +
           std::to_string(kMaxItems) + R"( items, is refused whatever SIZE is
  -h, --help              show this help and exit
      --version           show the version and exit

Exit status: 0 chosen (or --modeless closed), 1 cancelled or closed, 2 usage, input or
output error (a closed standard stream, a reader of the output that went away, input over
a limit, no usable display), with one line on standard error, 5 the --timeout passed.
Nothing is written on cancel. A display is needed.)";
}
