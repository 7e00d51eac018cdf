#pragma once
// Running the chooser for chslpick: its properties from the options, then one modal choice
// or a modeless stream of double-clicked items.

#include "Chslet/Chslet.h"
#include "chslpick/ChoiceWriter.h"
#include "chslpick/ExitStatus.h"
#include "chslpick/Options.h"

#include <chrono>
#include <optional>

// Sets the chooser's properties from the options; the items are in PickItems already.
// Raises EInput for a --select beyond the items.
void ConfigureChooser(TChooselet& chooser, const PickOptions& options);

// --select-1 and --exit-0, once the chooser is configured with the whole input: the exit status
// when the answer needs no window (the one matching item written and flushed), else nothing.
// The window is built to count the items its filter shows; a run goes on with it.
std::optional<int> AnswerAtOnce(TChooselet& chooser, const PickOptions& options, ChoiceWriter& out);

// Execute. On OK the choice goes to out, which is flushed; on Cancel nothing is written.
// Returns kExitChosen, kExitCancelled, or kExitTimeout once --timeout has passed (counted from
// start).
int RunModal(TChooselet& chooser, const PickOptions& options, ChoiceWriter& out,
             std::chrono::steady_clock::time_point start);

// Show. Each double-clicked item is written and flushed at once, until the user closes the
// window (kExitChosen) or --timeout passes (kExitTimeout).
int RunModeless(TChooselet& chooser, const PickOptions& options, ChoiceWriter& out,
                std::chrono::steady_clock::time_point start);
