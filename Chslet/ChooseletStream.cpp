// TChooselet: what a host that streams items needs while a window is up: items added to the
// shown list, a status text on its title line, and word of its first paint.
#include "Chslet/ChooseletFields.h"
#include "Chslet/Chslet.h"

#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <memory>
#include <string_view>
#include <vector>

namespace chsl {

namespace {

// A range of source that AddRange would refuse, refused before the list changes at all.
void CheckRange(const TStrings& source, int first, int count) {
    if (first < 0 || first > source.Count())
        throw EStringListError(Format(SysMsg::ListIndexError, {first}));
    if (count < 0 || count > source.Count() - first)
        throw EStringListError(Format(SysMsg::ListIndexError, {first + count}));
}

// Whether the list holds exactly the entries of source before first (the same texts in place,
// the same values), and the range runs to source's end.
bool HoldsStartOf(const TStrings& items, const TStrings& source, int first, int count) {
    if (items.Count() != first || first + count != source.Count()) return false;
    for (int i = 0; i < first; ++i) {
        const std::string_view mine = items.StringView(i), theirs = source.StringView(i);
        if (mine.data() != theirs.data() || mine.size() != theirs.size() ||
            items.Data(i) != source.Data(i))
            return false;
    }
    return true;
}

// A sorted source that begins with the list's items (their sorted start, sent ahead of them)
// becomes the list's items whole, without a sort or a copy; the items there keep their places,
// and so their state.
void TakeSortedWhole(TListBox& list, const TStringList& source) {
    const int current = list.ItemIndex();
    std::vector<int> selected;
    for (int i = 0; list.MultiSelect() && i < list.Items()->Count(); ++i)
        if (list.Selected(i)) selected.push_back(i);
    list.Items()->Assign(source);
    for (const int i : selected)
        list.SetSelected(i, true);
    if (current >= 0) list.SetItemIndex(current);
}

// A sorted source is merged in as it is. Of an unsorted one, many items at once (a quarter of
// the list or more) are appended and the whole list sorted once, which costs less than merging
// them in one by one; fewer are sorted and merged in. Either way each item's state follows it
// to its place.
void AddToSorted(TListBox& list, const TStrings& source, int first, int count) {
    TStrings& items = *list.Items();
    const auto* sorted = dynamic_cast<const TStringList*>(&source);
    if (sorted && !sorted->Sorted()) sorted = nullptr;
    if (sorted && HoldsStartOf(items, source, first, count)) return TakeSortedWhole(list, *sorted);
    if (sorted && first == 0 && count == source.Count()) return items.AddStrings(source);
    if (int64_t{count} * 4 < items.Count()) return items.AddRange(source, first, count);
    list.SetSorted(false);
    items.AddRange(source, first, count);
    list.SetSorted(true);
}

} // namespace

void TChooselet::AddItems(const TStrings& source, int first, int count) {
    CheckRange(source, first, count);
    TSelectForm* form = F->FormInstance.Get();
    if (!form) return F->PickItems->AddRange(source, first, count);
    TListBox& list = *form->SelectList;
    const bool wasEmpty = list.Items()->Count() == 0;
    if (list.Sorted())
        AddToSorted(list, source, first, count);
    else
        list.Items()->AddRange(source, first, count);
    // A window that came up empty starts on its first row once there is one, as a window
    // built with items does (sorted: the first row, not the first item added).
    if (wasEmpty && list.ItemIndex() < 0 && list.ViewCount() > 0)
        list.SetItemIndex(list.ViewItem(0));
    form->UpdateFilterCount();
}

void TChooselet::SetReading(bool v) {
    F->Reading = v;
    if (TSelectForm* form = F->FormInstance.Get()) form->SetReading(v);
}

bool TChooselet::Reading() const {
    return F->Reading;
}

void TChooselet::SetStatusText(const AnsiString& text) {
    F->StatusText = text;
    if (TSelectForm* form = F->FormInstance.Get())
        form->title->SetCaption(text.empty() ? F->Title : text);
}

bool TChooselet::Showing() const {
    const TSelectForm* form = F->FormInstance.Get();
    return form && form->Visible();
}

TItemData TChooselet::ItemDataAt(int index) const {
    const TSelectForm* form = F->FormInstance.Get();
    return (form ? *form->SelectList->Items() : *F->PickItems).Data(index);
}

// The form's paint runs before its controls paint over it, so the event is queued: it runs
// once the whole first picture is done. The window may be gone by then, or replaced.
void TChooselet::WatchFirstPaint(TSelectForm& form) {
    const TGuarded<TChooselet> self(this);
    const TGuarded<TSelectForm> watched(&form);
    auto queued = std::make_shared<bool>(false);
    form.OnPaint = TNotifyEvent([self, watched, queued](TObject*) {
        if (*queued) return;
        *queued = true;
        TApplication::QueueCall([self, watched] {
            TSelectForm* painted = watched.Get();
            if (!painted) return;
            painted->OnPaint = TNotifyEvent();
            TChooselet* chooser = self.Get();
            if (chooser && chooser->F->FormInstance.Get() == painted && chooser->F->OnFirstPaint)
                chooser->F->OnFirstPaint(chooser);
        });
    });
}

} // namespace chsl
