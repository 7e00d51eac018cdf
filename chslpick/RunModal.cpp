// One modal choice: Execute, then the chosen item (or every selected one) on OK.
#include "chslpick/Pick.h"
#include "chslpick/RunErrors.h"

int RunModal(TChooselet& chooser, const PickOptions& o, ChoiceWriter& out) {
    RunErrors errors(chooser);
    const int result = chooser.Execute();
    errors.ThrowIfFailed();
    if (result != mrOk) return kExitCancelled;

    if (o.MultiSel) {
        // Every selected item in the order shown (each carries its input position as its
        // value); none selected writes nothing.
        const TStrings& selected = *chooser.SelectedItems();
        for (int i = 0; i < selected.Count(); ++i) {
            if (o.PrintIndex)
                out.AddPosition(selected.Data(i));
            else
                out.AddText(selected.Strings(i));
        }
    } else {
        if (chooser.ItemIndex() < 0) return kExitCancelled; // OK without a current item
        if (o.PrintIndex)
            out.AddPosition(chooser.ItemData());
        else
            out.AddText(chooser.SelectedItem());
    }
    out.Flush();
    return kExitChosen;
}
