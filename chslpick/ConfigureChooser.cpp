// The chooser's properties from chslpick's options, one to one, and the item to start on.
#include "chslpick/ItemStream.h"
#include "chslpick/Run.h"

#include <string>
#include <vector>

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

// The input positions of the items --select or --select-text name, in the order given: the
// first to start on, all of them to mark. Items of equal text keep their input order when
// sorted, so the first in input order is also the first shown. A text that no item has names
// none.
std::vector<int> StartPositions(const TStringList& items, const PickOptions& o) {
    for (const int p : o.Select)
        if (p >= items.Count())
            throw EInput("--select=" + std::to_string(p) + ": there are only " +
                         std::to_string(items.Count()) + " items (the first is 0)");
    std::vector<int> found = o.Select;
    for (const AnsiString& text : o.SelectText) {
        const int n = items.Count();
        for (int i = 0; i < n; ++i)
            if (items.StringView(i) == text) {
                found.push_back(i);
                break;
            }
    }
    return found;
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
    // A preview needs room: a window of the default size grows.
    const bool roomy = o.Preview && o.Width == 280 && o.Height == 270;
    chooser.SetWidth(roomy ? 640 : o.Width);
    chooser.SetHeight(roomy ? 400 : o.Height);
    chooser.SetPreviewPosition(o.Preview ? o.PreviewPosition : ppNone);
    chooser.SetSizeable(o.Sizeable);
    chooser.SetToolWindow(o.ToolWindow);
    chooser.SetDialogPosition(o.Position);
    chooser.SetLeftPosition(o.Left);
    chooser.SetTopPosition(o.Top);
    // A double-click confirms a modal choice; a modeless window writes the item instead.
    chooser.SetAcceptDblClick(!o.Modeless);
    chooser.SetEnterActivates(o.Modeless); // Enter writes the current item, as a double-click
    chooser.ClearActions();
    for (const PickAction& a : o.Actions) // the status is the modal result
        chooser.AddAction(a.Label, a.Key, a.Status);
    TStringList titles;
    for (const AnsiString& t : o.Columns)
        titles.Add(t);
    chooser.SetColumns(&titles);
    chooser.SetFieldDelimiter(o.Delimiter);
    chooser.SetShownFields(o.WithFields);
    chooser.SetMatchFields(o.MatchFields);
    // The filter line.
    chooser.SetShowFilter(o.ShowFilter);
    chooser.SetMatchMode(o.Match.Mode);
    chooser.SetSmartCase(o.Match.SmartCase);
    chooser.SetIgnoreAccents(o.Match.IgnoreAccents);
    if (o.Query) chooser.SetFilterText(*o.Query);
    if (o.Placeholder) chooser.SetFilterHint(*o.Placeholder);
    // What the line matched: the count at its end, the matched parts, and "No match".
    chooser.SetShowFilterCount(true);
    chooser.SetHighlightMatches(true);
    chooser.SetNoMatchText("No match");
    const TStringList& items = *chooser.PickItems();
    chooser.SetAcceptTyped(o.AcceptTyped);
    std::vector<int> shown;
    for (const int p : StartPositions(items, o))
        shown.push_back(DisplayPosition(items, p, o.Sort));
    if (!shown.empty()) chooser.SetItemIndex(shown.front());
    if (o.MultiSel) chooser.SetStartMarks(shown);
}
