// One modal choice: Execute, then the chosen item (or every selected one) on OK.
#include "chslpick/Run.h"
#include "chslpick/RunErrors.h"
#include "chslpick/RunTimeout.h"

namespace {

void AddCurrent(const TChooselet& chooser, const PickOptions& o, ChoiceWriter& out) {
    if (o.PrintIndex)
        out.AddPosition(chooser.ItemData());
    else
        out.AddText(chooser.SelectedItem());
}

// Every selected item in the order shown (each carries its input position as its value).
void AddSelected(const TStrings& selected, const PickOptions& o, ChoiceWriter& out) {
    for (int i = 0; i < selected.Count(); ++i) {
        if (o.PrintIndex)
            out.AddPosition(selected.Data(i));
        else
            out.AddText(selected.Strings(i));
    }
}

} // namespace

int RunModal(TChooselet& chooser, const PickOptions& o, ChoiceWriter& out) {
    RunErrors errors(chooser);
    const RunTimeout timeout(chooser, o.TimeoutMs);
    const int result = chooser.Execute();
    errors.ThrowIfFailed();
    if (result != mrOk) return timeout.Expired() ? kExitTimeout : kExitCancelled;
    if (o.PrintQuery) out.AddText(chooser.FilterText()); // first, as the fuzzy finders do

    // With nothing selected the current item is the choice, as in a single choice; OK
    // without a current item chooses nothing.
    const TStrings& selected = *chooser.SelectedItems();
    if (o.MultiSel && selected.Count() > 0) {
        AddSelected(selected, o, out);
    } else {
        if (chooser.ItemIndex() < 0) { // OK without a current item: only the query, if asked
            out.Flush();
            return kExitCancelled;
        }
        AddCurrent(chooser, o, out);
    }
    out.Flush();
    return kExitChosen;
}
