#pragma once
// The command line of chslpick: what the user asked for, each option one of the chooser's
// properties (with the chooser's default) or a choice of how items come in and go out.

#include "Chslet/Chslet.h"
#include "chslpick/ChoiceFormat.h"
#include "chslpick/ItemStream.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A command line that cannot be carried out; the message is one line, without the program's
// name. Exit status 2.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An action beside OK (--button, --key): it writes the choice as OK does and exits with Status.
struct PickAction {
    AnsiString Label; // the button's caption; empty: a key alone
    AnsiString Key;   // as TextToShortCut reads it; empty: a button alone
    int Status = 0;   // 10..99
};

struct PickOptions {
    // The chooser's properties.
    AnsiString Caption;
    std::optional<AnsiString> Title; // set: the title is shown
    bool MultiSel = false;
    bool Sort = false;
    AnsiString OkCaption = "OK";
    AnsiString CancelCaption = "Cancel";
    TButtonPosition Buttons = bpBottom;
    int Width = 280;
    int Height = 270;
    bool Sizeable = false;
    bool ToolWindow = false;
    TDialogPosition Position = fposCenter;
    int Left = 0, Top = 0;   // under fposAbsolute
    std::vector<int> Select; // input positions: the first is started on, all marked (--multi)
    // Columns: titles, the character between fields, the fields shown and matched ("2,3").
    std::vector<AnsiString> Columns;
    int Delimiter = '\t';
    AnsiString WithFields, MatchFields;
    int PrintField = 0; // the field of each chosen item written; 0: the whole item

    // The filter line.
    bool ShowFilter = false;               // --filter, and implied by --query
    std::optional<AnsiString> Query;       // the text the filter line starts with
    bool PrintQuery = false;               // the filter text is the first line written on OK
    std::optional<AnsiString> Placeholder; // the filter line's hint in place of "Filter"
    TMatchOptions Match;                   // --match, --smart-case, --ignore-accents

    // The preview pane: a command's output for the current item.
    std::optional<std::string> Preview;
    TPreviewPosition PreviewPosition = ppRight;

    // How chslpick runs.
    bool PrintIndex = false;
    std::optional<ChoiceFormat> Format; // how each chosen item is written; none: its text
    bool Modeless = false;
    bool NulSeparated = false;          // -0
    size_t MaxInput = kDefaultMaxInput; // bytes of standard input in all
    bool Help = false;
    bool Version = false;
    // Set when the items come from the arguments after "--" instead of standard input.
    std::optional<std::vector<AnsiString>> ArgItems;

    // For scripts: where to start, and how long to wait for the user.
    std::vector<AnsiString> SelectText; // like Select: the first item with exactly each text
    std::optional<unsigned> TimeoutMs;  // counted from the start: cancel then (exit status 5)
    bool TimeoutAccepts = false;        // at the timeout, write the choice (still status 5)
    bool SelectOne = false;             // one match at the end of input: written at once
    bool ExitZero = false;              // no match at the end of input: status 1 at once
    bool AcceptTyped = false;           // the filter's text may be the answer

    // How each chosen item is written: --format, else its position or its text.
    ChoiceFormat Output() const {
        const ChoiceFormat f = Format       ? *Format
                               : PrintIndex ? ChoiceFormat::Position()
                                            : ChoiceFormat();
        return f.OfField(PrintField, Delimiter);
    }
    // The input ends before the window: the options look at all of it.
    bool WaitsForTheEnd() const { return SelectOne || ExitZero; }

    // Actions in the order their statuses were first given; a --button and a --key of one
    // status are one action.
    std::vector<PickAction> Actions;
};

// Parses argv[1..]. Raises EUsage for an unknown option, a missing or bad value, or an
// argument outside the options without "--" before it.
PickOptions ParseOptions(int argc, char** argv);

// The text of --help: every option in the order of the option table, with its value's
// placeholder and its default.
std::string HelpText();
