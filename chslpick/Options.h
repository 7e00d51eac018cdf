#pragma once
// The command line of chslpick: what the user asked for, each option one of the chooser's
// properties (with the chooser's default) or a choice of how items come in and go out.

#include "Chslet/Chslet.h"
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
    int Left = 0, Top = 0;     // under fposAbsolute
    std::optional<int> Select; // the input position of the item started on

    // The filter line.
    bool ShowFilter = false;         // --filter, and implied by --query
    std::optional<AnsiString> Query; // the text the filter line starts with
    bool PrintQuery = false;         // the filter text is the first line written on OK

    // How chslpick runs.
    bool PrintIndex = false;
    bool Modeless = false;
    bool NulSeparated = false;          // -0
    size_t MaxInput = kDefaultMaxInput; // bytes of standard input in all
    bool Help = false;
    bool Version = false;
    // Set when the items come from the arguments after "--" instead of standard input.
    std::optional<std::vector<AnsiString>> ArgItems;

    // For scripts: where to start, and how long to wait for the user.
    std::optional<AnsiString> SelectText; // start on the first item with exactly this text
    std::optional<unsigned> TimeoutMs;    // cancel the run after this long (exit status 5)
};

// Parses argv[1..]. Raises EUsage for an unknown option, a missing or bad value, or an
// argument outside the options without "--" before it.
PickOptions ParseOptions(int argc, char** argv);

// The text of --help: every option in the order of the option table, with its value's
// placeholder and its default.
std::string HelpText();
