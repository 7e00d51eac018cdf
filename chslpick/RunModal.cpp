// One modal choice: Execute, then the chosen item (or every selected one, or the typed text) on
// OK, each as --format lays it out.
#include "chslpick/Run.h"
#include "chslpick/RunErrors.h"
#include "chslpick/RunTimeout.h"

namespace {

// Every selected item in the order shown (each carries its input position as its value),
// written from the chooser's results, which stay as they are until then.
void AddSelected(const TStrings& selected, const ChoiceFormat& format, std::string_view query,
                 ChoiceWriter& out) {
    for (int i = 0; i < selected.Count(); ++i)
        format.Add(out, selected.StringView(i), selected.Data(i), query);
}

// The choice of a run that ended with OK; false when there was none (OK without a current
// item and without the typed text).
bool AddChoice(const TChooselet& chooser, const PickOptions& o, ChoiceWriter& out) {
    const AnsiString& query = chooser.FilterText();
    const ChoiceFormat format = o.Output();
    if (o.PrintQuery) out.AddText(query); // first, as the fuzzy finders do
    // With nothing selected the current item is the choice, as in a single choice.
    const TStrings& selected = *chooser.SelectedItems();
    if (chooser.TypedResult())
        format.Add(out, query, -1, query);
    else if (o.MultiSel && selected.Count() > 0)
        AddSelected(selected, format, query, out);
    else if (chooser.ItemIndex() >= 0)
        format.Add(out, chooser.SelectedText(), chooser.ItemData(), query);
    else
        return false;
    return true;
}

} // namespace

int RunModal(TChooselet& chooser, const PickOptions& o, ChoiceWriter& out,
             std::chrono::steady_clock::time_point start) {
    RunErrors errors(chooser);
    const RunTimeout timeout(chooser, o, start);
    const int result = chooser.Execute();
    errors.ThrowIfFailed();
    // An action's result is its exit status (10..99): it writes the choice as OK does, and
    // needs no item.
    const bool action = result >= kExitFirstAction && result <= kExitLastAction;
    if (result != mrOk && !action) return timeout.Expired() ? kExitTimeout : kExitCancelled;
    const bool chosen = AddChoice(chooser, o, out); // OK without one: only the query, if asked
    out.Flush();
    if (action) return result;
    return timeout.Expired() ? kExitTimeout : chosen ? kExitChosen : kExitCancelled;
}
