// --select-1 and --exit-0: answers that need no window, once the whole input is read. The
// items that match are those the window's filter line would show for the --query: the window is
// built (not shown) and its list counted, so the answer follows the filter exactly.
#include "chslpick/Run.h"

std::optional<int> AnswerAtOnce(TChooselet& chooser, const PickOptions& o, ChoiceWriter& out) {
    if (!o.WaitsForTheEnd()) return std::nullopt;
    chooser.BuildForm();
    const TListBox& list = *chooser.FormInstance()->SelectList;
    const int shown = list.ViewCount();
    if (shown == 0 && o.ExitZero) {
        chooser.Hide();
        return kExitCancelled;
    }
    if (shown != 1 || !o.SelectOne) return std::nullopt; // the window comes up as built
    const int item = list.ViewItem(0);
    const AnsiString query = o.Query.value_or(AnsiString());
    if (o.PrintQuery) out.AddText(query);
    o.Output().Add(out, list.Items()->StringView(item), chooser.ItemDataAt(item), query);
    out.Flush(); // from the list's own storage, before the window goes
    chooser.Hide();
    return kExitChosen;
}
