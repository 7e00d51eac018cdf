// The chooser's properties from chslpick's options, one to one, and the item to start on.
#include "chslpick/ItemStream.h"
#include "chslpick/Run.h"

#include <optional>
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

// The input position of the item to start on, from --select or --select-text. Items of equal
// text keep their input order when sorted, so the first in input order is also the first shown.
std::optional<int> StartPosition(const TStringList& items, const PickOptions& o) {
    if (o.Select) {
        if (*o.Select >= items.Count())
            throw EInput("--select=" + std::to_string(*o.Select) + ": there are only " +
                         std::to_string(items.Count()) + " items (the first is 0)");
        return o.Select;
    }
    if (o.SelectText) {
        const int n = items.Count();
        for (int i = 0; i < n; ++i)
            if (items.StringView(i) == *o.SelectText) return i;
        throw EInput("--select-text=" + *o.SelectText + ": no item has exactly this text");
    }
    return std::nullopt;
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
    // A double-click confirms a modal choice; a modeless window writes the item instead.
    chooser.SetAcceptDblClick(!o.Modeless);
    chooser.SetEnterActivates(o.Modeless); // Enter writes the current item, as a double-click
    // The filter line.
    chooser.SetShowFilter(o.ShowFilter);
    if (o.Query) chooser.SetFilterText(*o.Query);
    const TStringList& items = *chooser.PickItems();
    if (const std::optional<int> start = StartPosition(items, o))
        chooser.SetItemIndex(DisplayPosition(items, *start, o.Sort));
}
