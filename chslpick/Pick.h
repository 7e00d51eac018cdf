#pragma once
// Running the chooser for chslpick: its properties from the options, then one modal choice
// or a modeless stream of double-clicked items.

#include "Chslet/Chslet.h"
#include "chslpick/ChoiceWriter.h"
#include "chslpick/Options.h"

#include <stdexcept>

// Exit statuses.
constexpr int kExitChosen = 0;
constexpr int kExitCancelled = 1;
constexpr int kExitError = 2;
constexpr int kExitTimeout = 5; // as the GTK dialog tool has it

// An error raised inside the window system's event handling during a run. Exit status 2.
class ERunFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sets the chooser's properties from the options; the items are in PickItems already.
// Raises EInput for a --select beyond the items or a --select-text that no item has.
void ConfigureChooser(TChooselet& chooser, const PickOptions& options);

// Execute. On OK the choice goes to out, which is flushed; on Cancel nothing is written.
// Returns kExitChosen, kExitCancelled, or kExitTimeout once --timeout has passed.
int RunModal(TChooselet& chooser, const PickOptions& options, ChoiceWriter& out);

// Show. Each double-clicked item is written and flushed at once, until the user closes the
// window (kExitChosen) or --timeout passes (kExitTimeout).
int RunModeless(TChooselet& chooser, const PickOptions& options, ChoiceWriter& out);
