// The chooser's properties from chslpick's options, one to one.
#include "chslpick/Input.h"
#include "chslpick/Pick.h"

#include <string>

namespace {

// Where the item at input position `position` stands in the list as shown. Sorted, the list
// orders stably by CompareTextCI, so the item follows every item that compares lower and every
// equal one that came before it: one pass, no sort.
int DisplayPosition(const TStringList& items, int position, bool sorted) {
    if (!sorted) return position;
    const std::string_view key = items.StringView(position);
    int before = 0;
    const int n = items.Count();
    for (int i = 0; i < n; ++i) {
        const int c = CompareTextCI(items.StringView(i), key);
        if (c < 0 || (c == 0 && i < position)) ++before;
    }
    return before;
}

} // namespace

void ConfigureChooser(TChooselet& chooser, const PickOptions& o) {
    chooser.SetCaption(o.Caption);
    chooser.SetTitle(o.Title.value_or(AnsiString()));
    chooser.SetShowTitle(o.Title.has_value());
    chooser.SetMultiSel(o.MultiSel);
    chooser.SetSort(o.Sort);
    chooser.SetOkCaption(o.OkCaption);
    chooser.SetCancelCaption(o.CancelCaption);
    chooser.SetButtonPosition(o.Buttons);
    chooser.SetWidth(o.Width);
    chooser.SetHeight(o.Height);
    chooser.SetSizeable(o.Sizeable);
    chooser.SetToolWindow(o.ToolWindow);
    chooser.SetDialogPosition(o.Position);
    chooser.SetLeftPosition(o.Left);
    chooser.SetTopPosition(o.Top);
    chooser.SetAcceptDblClick(o.AcceptDblClick);
    if (o.Select) {
        const TStringList& items = *chooser.PickItems();
        if (*o.Select >= items.Count())
            throw EInput("--select=" + std::to_string(*o.Select) + ": there are only " +
                         std::to_string(items.Count()) + " items (the first is 0)");
        chooser.SetItemIndex(DisplayPosition(items, *o.Select, o.Sort));
    }
}
