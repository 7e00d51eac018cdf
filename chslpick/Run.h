#pragma once
// Running the chooser for chslpick: its properties from the options, then one modal choice
// or a modeless stream of double-clicked items.

#include "Chslet/Chslet.h"
#include "chslpick/ChoiceWriter.h"
#include "chslpick/ExitStatus.h"
#include "chslpick/Options.h"

// Sets the chooser's properties from the options; the items are in PickItems already.
// Raises EInput for a --select beyond the items or a --select-text that no item has.
void ConfigureChooser(TChooselet& chooser, const PickOptions& options);

// Execute. On OK the choice goes to out, which is flushed; on Cancel nothing is written.
// Returns kExitChosen, kExitCancelled, or kExitTimeout once --timeout has passed.
int RunModal(TChooselet& chooser, const PickOptions& options, ChoiceWriter& out);

// Show. Each double-clicked item is written and flushed at once, until the user closes the
// window (kExitChosen) or --timeout passes (kExitTimeout).
int RunModeless(TChooselet& chooser, const PickOptions& options, ChoiceWriter& out);
