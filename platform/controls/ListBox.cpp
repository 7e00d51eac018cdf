/*
 * Holds a list box's items, current item, selection and filtered view, and keeps them in step. An
 * edit goes through TListBoxStrings: the list changes first, then ItemsAltered moves the filter's
 * rows, the current item and the selection flags, and only then is the peer told through
 * ItemsAnnounced. Two numberings run side by side: item indexes count the whole list, view
 * positions count the rows the filter shows, and ViewItem and ViewPosition convert between them.
 * Programmatic setters sync the peer, while the UserSet methods only record state.
 */
#include "controls/ListBoxPlaces.h"
#include "controls/ListColumns.h"
#include "controls/Published.h"
#include "controls/StdCtrls.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"
#include "rtl/MatchFilter.h"

#include <algorithm>
#include <optional>

namespace chsl::controls {

// The filter text and match options are kept beside the filter, so that changing one of them can
// build a new matcher from all of them. ViewChange is set by ItemsAltered and read by
// ItemsAnnounced straight after; it is empty when the change did not move the view.
struct TListBox::Fields {
    AnsiString FilterText;
    TMatchOptions Match;
    TMatchFilter Filter;
    std::optional<TStringsChange> ViewChange; ///< how the last change of the items moved the view
    bool CheckMarks = false;
    bool HighlightMatches = false;
    AnsiString NoMatchText;
    std::unique_ptr<TColumnState> Columns;
};

// The list box's items. Every change updates the list box's own bookkeeping (current item,
// selection) at once, then is announced to the peer; inside BeginUpdate..EndUpdate the
// announcements collapse into one Reset, the bookkeeping does not.
class TListBox::TListBoxStrings : public TStrings {
public:
    explicit TListBoxStrings(TListBox& box) : FBox(box) {}

    int Count() const override { return FList.Count(); }
    std::string_view StringView(int i) const override { return FList.StringView(i); }
    /// The items themselves, for the filter's scan to read without a detour per row.
    const TStringList& List() const { return FList; }
    TItemData Data(int i) const override { return FList.Data(i); }
    void SetStrings(int i, std::string_view s) override {
        // As in the other edits, the list goes first: the bookkeeping reads the changed list, and
        // an exception from the list leaves current item and selection untouched.
        FList.SetStrings(i, s);
        Altered({TStringsChange::Changed, i, 1});
    }
    void SetData(int i, TItemData v) override {
        FList.SetData(i, v);
        Altered({TStringsChange::Changed, i, 1});
    }
    void InsertData(int i, std::string_view s, TItemData v) override {
        FList.InsertData(i, s, v);
        Altered({TStringsChange::Inserted, i, 1});
    }
    void Delete(int i) override {
        FList.Delete(i);
        Altered({TStringsChange::Removed, i, 1});
    }
    void Clear() override {
        // Clearing an empty list announces nothing, so the peer is not made to reload.
        if (FList.Count() == 0) return;
        FList.Clear();
        Altered({TStringsChange::Reset});
    }
    int AddData(std::string_view s, TItemData v) override {
        // The list decides the place, which in a sorted list need not be the end, so its answer is
        // what gets announced.
        const int at = FList.AddData(s, v);
        Altered({TStringsChange::Inserted, at, 1});
        return at;
    }
    void Assign(const TStrings& source) override {
        // Assigning the items to themselves would otherwise end in a Reset, which drops the
        // current item and the selection.
        if (&source == this) return;
        FList.Assign(source);
        Altered({TStringsChange::Reset});
    }
    void SetTexts(const std::vector<AnsiString>& texts) override {
        FList.SetTexts(texts);
        Altered({TStringsChange::Reset});
    }
    // One announcement for the batch: an insertion at the end, or, sorted, the rows placed
    // among the others (see Placed).
    void AddStrings(const TStrings& source) override {
        const int had = FList.Count();
        if (!FList.Sorted()) {
            FList.AddStrings(source);
            // With 3 items and 2 added, the change is Inserted at 3, count 2. An empty source
            // announces nothing.
            if (FList.Count() > had) Altered({TStringsChange::Inserted, had, FList.Count() - had});
            return;
        }
        std::vector<int> placed;
        FList.AddPlaced(source, placed);
        if (!placed.empty()) Placed(placed);
    }
    void AddRange(const TStrings& source, int first, int count) override {
        if (FList.Sorted()) { // merged in as a batch
            // The slice is gathered into a list of its own first, so the merge and its bookkeeping
            // happen once and not per item.
            TStringList part;
            part.AddRange(source, first, count);
            return AddStrings(part);
        }
        const int had = FList.Count();
        FList.AddRange(source, first, count);
        if (FList.Count() > had) Altered({TStringsChange::Inserted, had, FList.Count() - had});
    }

    bool Sorted() const { return FList.Sorted(); }
    // Each item's state follows the permutation of the sort.
    void SetSorted(bool v) {
        if (v == FList.Sorted()) return;
        // Turning sorting off leaves the items where they are, so there is nothing to announce.
        if (!v) return FList.SetSorted(false);
        std::vector<int> order;
        // The permutation is asked for only when a current item or a selection has to follow it.
        // Without either, a plain Reset loses nothing.
        const bool follow = FBox.FItemIndex >= 0 || FBox.FSelCount > 0;
        FList.SetSorted(true, follow ? &order : nullptr);
        Altered({TStringsChange::Reset}, order.empty() ? nullptr : &order);
    }

private:
    void Altered(const TStringsChange& change, const std::vector<int>* order = nullptr) {
        // This order matters: ItemsAltered sets ViewChange, which ItemsAnnounced reads when
        // Changed reaches it. The other way round, the peer would get the previous change's view
        // movement.
        FBox.ItemsAltered(change, order);
        Changed(change);
    }

    // Items were merged in at the ascending positions placed. The current item and the
    // selection follow their items and the filter its rows, at the cost of the new items (and
    // one pass over the selection flags, the filter's rows); a peer that can is told the rows
    // placed, which it follows without reloading. In an update block, the block's Reset.
    void Placed(const std::vector<int>& placed) {
        TListBox& box = FBox;
        // FollowPlaced runs before KeepCurrentShown below, which asks the filter whether the
        // current item is still shown.
        const std::optional<std::vector<int>> shown = box.F->Filter.FollowPlaced(*this, placed);
        box.F->ViewChange.reset();
        // PlacedBefore wants the index from before the merge, so it is computed before FItemIndex
        // moves. FSelCount needs no update, since new items come in unselected.
        if (box.FItemIndex >= 0) box.FItemIndex += PlacedBefore(placed, box.FItemIndex);
        if (box.FMultiSelect) SpreadSelection(placed);
        box.KeepCurrentShown();
        if (Updating()) return Changed({TStringsChange::Reset});
        // The peer is called directly here, not through Changed: a TStringsChange describes one
        // run of rows, while the placed rows may be scattered. A peer without the places
        // interface, or a filter that gives no row list, leads to a reload.
        TListBoxPeer* peer = box.ListPeer();
        if (!peer || (shown && shown->empty())) return;
        auto* places = dynamic_cast<TListBoxPlacesPeer*>(peer);
        if (shown && places)
            places->ItemsPlaced(*shown);
        else
            peer->ItemsChanged({TStringsChange::Reset});
    }
    // How many new items went before the item that was at i: those with at most i items there
    // before them.
    static int PlacedBefore(const std::vector<int>& placed, int i) {
        // placed[k] - k is the number of old items ahead of new item k. It does not fall as k
        // grows, because the positions ascend, and so it can be bisected. With placed {0, 2} and i
        // = 1, both new items count (0 and 1 are at most 1), and the old item 1 ends up at 3.
        int lo = 0, hi = static_cast<int>(placed.size());
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (placed[static_cast<size_t>(mid)] - mid <= i)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    // The selection flags move to their items' new places, from the back; new items are not
    // selected.
    void SpreadSelection(const std::vector<int>& placed) {
        std::vector<unsigned char>& flags = FBox.FSelected;
        // Reading stays at or below writing, so no flag is overwritten before it has moved. Flags
        // 1,0,1 with placed {0, 2} grow to five: places 4 and 3 take the old 1 and 0, place 2 is
        // new, place 1 takes the first 1, place 0 is new, giving 0,1,0,0,1.
        size_t from = flags.size(), t = placed.size();
        flags.resize(flags.size() + placed.size(), 0);
        for (size_t to = flags.size(); t > 0;) { // below the last new item, nothing moves
            const bool isNew = static_cast<size_t>(placed[t - 1]) == --to;
            if (isNew) --t;
            flags[to] = isNew ? 0 : flags[--from];
        }
    }

    TListBox& FBox;
    TStringList FList;
};

const TClassInfo& TListBox::StaticClass() {
    TClassBuilder<TListBox> b("TListBox", &TWinControl::StaticClass());
    b.Creatable();
    static const TClassInfo info =
        PublishBounds(b)
            .Prop("Columns", &TListBox::Columns, &TListBox::Columns)
            .Prop("Enabled", &TControl::Enabled, &TControl::SetEnabled)
            .Prop("ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect)
            .Prop("FieldDelimiter", &TListBox::FieldDelimiter, &TListBox::SetFieldDelimiter)
            .Default('\t')
            .Prop("Font", &TControl::Font, &TControl::Font)
            .Prop("HighlightMatches", &TListBox::HighlightMatches, &TListBox::SetHighlightMatches)
            .Default(0)
            .Prop("IgnoreAccents", &TListBox::IgnoreAccents, &TListBox::SetIgnoreAccents)
            .Default(0)
            .Prop("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight)
            .Prop("Items", &TListBox::Items, &TListBox::Items)
            .Prop("MatchMode", &TListBox::MatchMode, &TListBox::SetMatchMode)
            .Default(static_cast<int64_t>(mmWords))
            .Prop("MatchFields", &TListBox::MatchFields, &TListBox::SetMatchFields)
            .Prop("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect)
            .Prop("NoMatchText", &TListBox::NoMatchText, &TListBox::SetNoMatchText)
            .Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
            .Prop("ShownFields", &TListBox::ShownFields, &TListBox::SetShownFields)
            .Prop("SmartCase", &TListBox::SmartCase, &TListBox::SetSmartCase)
            .Default(0)
            .Prop("Sorted", &TListBox::Sorted, &TListBox::SetSorted)
            .Prop("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
            .Prop("Visible", &TControl::Visible, &TControl::SetVisible)
            .Prop("OnClick", &TListBox::OnClick, &TListBox::OnClick)
            .Prop("OnDblClick", &TListBox::OnDblClick, &TListBox::OnDblClick)
            .Build();
    return info;
}

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TListBoxStrings>(*this)),
      F(std::make_unique<Fields>()) {
    // An item change needs both the Fields and this hook, so they are in place before the
    // constructor touches anything that could lead to one.
    FItems->SetOnChange([this](const TStringsChange& c) { ItemsAnnounced(c); });
    // ApplyFilter reads the column state without a null check, so it must exist from construction
    // on.
    F->Columns = std::make_unique<TColumnState>();
    F->Columns->Titles.SetOnChange([this](const TStringsChange&) { SyncPeer(TPeerSync::View); });
    SetTabStopDefault(true);
    SetBounds(0, 0, 121, 97);
}

TListBox::~TListBox() {
    // The peer goes first, while the items and the filter it shows still exist; the members are
    // destroyed only after this body.
    DestroyPeer();
}

const AnsiString& TListBox::Filter() const {
    return F->FilterText;
}

TStrings* TListBox::Items() const {
    return FItems.get();
}

const TStringList& TListBox::ItemList() const {
    return FItems->List();
}

void TListBox::SetItems(const TStrings* items) {
    // A null source leaves the items as they are; it does not clear them.
    if (items) FItems->Assign(*items);
}

void TListBox::Clear() {
    FItems->Clear();
}

TListBox::TColumnState& TListBox::ColumnState() const {
    return *F->Columns;
}

TListBoxPeer* TListBox::ListPeer() const {
    // The cast relies on MakePeer, which creates the peer with CreateListBoxPeer. It is null while
    // there is no peer, so callers check.
    return static_cast<TListBoxPeer*>(Peer());
}

// ---- bookkeeping of the current item and the selection

void TListBox::ItemsAltered(const TStringsChange& c, const std::vector<int>* order) {
    // Follow gets the list as it is after the change. In multi-select FSelected has one flag per
    // item, otherwise it is empty; the cases below keep it so.
    F->ViewChange = F->Filter.Follow(FItems->List(), c);
    switch (c.kind) {
    case TStringsChange::Inserted:
        if (FMultiSelect)
            FSelected.insert(FSelected.begin() + c.index, static_cast<size_t>(c.count), 0);
        // No current item is -1, below any index, and so stays -1.
        if (FItemIndex >= c.index) FItemIndex += c.count;
        break;
    case TStringsChange::Removed:
        if (FMultiSelect) {
            auto first = FSelected.begin() + c.index, last = first + c.count;
            // Selected flags are counted before they are erased, or FSelCount would keep counting
            // removed items.
            FSelCount -= static_cast<int>(std::count(first, last, 1));
            FSelected.erase(first, last);
        }
        // Removing 3 items at 2 moves a current item 6 to 3, while a current item from 2 to 4 is
        // gone and becomes -1.
        if (FItemIndex >= c.index + c.count)
            FItemIndex -= c.count;
        else if (FItemIndex >= c.index)
            FItemIndex = -1;
        break;
    case TStringsChange::Changed:
        break;
    case TStringsChange::Reset:
        if (order) {
            // order[k] is the former index of the item now at k. Flags are gathered in a new
            // vector because the old ones are still being read, and FSelCount stands because a
            // permutation neither adds nor drops a selected item.
            int current = -1;
            std::vector<unsigned char> selected(FMultiSelect ? order->size() : 0);
            for (size_t k = 0; k < order->size(); ++k) {
                const int was = (*order)[k];
                if (was == FItemIndex) current = static_cast<int>(k);
                if (FMultiSelect && static_cast<size_t>(was) < FSelected.size()) // else: new
                    selected[k] = FSelected[static_cast<size_t>(was)];
            }
            FItemIndex = current;
            FSelected.swap(selected);
        } else {
            // Without a permutation the old indexes mean nothing for the new contents, so current
            // item and selection start afresh.
            FItemIndex = -1;
            FSelCount = 0;
            FSelected.assign(FMultiSelect ? static_cast<size_t>(FItems->Count()) : 0, 0);
        }
        break;
    }
    // Comes last, when the current index and the filter both match the new list.
    KeepCurrentShown();
}

// Announcements collapsed into one Reset (BeginUpdate..EndUpdate) stay one; any other change
// is the one just made, announced as it moved the view (if it did).
void TListBox::ItemsAnnounced(const TStringsChange& c) {
    TListBoxPeer* p = ListPeer();
    if (!p) return;
    if (c.kind == TStringsChange::Reset)
        p->ItemsChanged(c);
    else if (F->ViewChange)
        p->ItemsChanged(*F->ViewChange);
    // Items that came or went behind a filter that shows none may start or end "no match".
    else if (!F->NoMatchText.empty() && ViewCount() == 0)
        p->Sync(TPeerSync::View);
}

void TListBox::SetItemIndex(int v) {
    // An index out of range and an item hidden by the filter both have no view position, and both
    // clear the current item.
    if (ViewPosition(v) < 0) v = -1;
    if (v == FItemIndex) return;
    FItemIndex = v;
    SyncPeer(TPeerSync::ItemIndex);
}

bool TListBox::Selected(int i) const {
    if (i < 0 || i >= FItems->Count()) throw EListError(Format(SysMsg::ListIndexError, {i}));
    // In single selection the current item is the selected one; no flags are kept.
    return FMultiSelect ? FSelected[static_cast<size_t>(i)] != 0 : i == FItemIndex;
}

void TListBox::SetSelected(int i, bool v) {
    if (i < 0 || i >= FItems->Count()) throw EListError(Format(SysMsg::ListIndexError, {i}));
    if (!FMultiSelect) {
        if (v)
            SetItemIndex(i);
        else if (i == FItemIndex)
            SetItemIndex(-1);
        return;
    }
    // Checked here as well as in SetSelectedFlag, so that the peer is not synced for nothing.
    if ((FSelected[static_cast<size_t>(i)] != 0) == v) return;
    SetSelectedFlag(i, v);
    SyncPeer(TPeerSync::Selection);
}

// The one place where single flags change together with FSelCount. It needs multi-select and a
// valid index, checks neither, and leaves syncing the peer to its caller.
void TListBox::SetSelectedFlag(int i, bool v) {
    unsigned char& flag = FSelected[static_cast<size_t>(i)];
    if ((flag != 0) == v) return;
    flag = v ? 1 : 0;
    FSelCount += v ? 1 : -1;
}

int TListBox::SelCount() const {
    return FMultiSelect ? FSelCount : (FItemIndex >= 0 ? 1 : 0);
}

void TListBox::ClearSelection() {
    // In multi-select only the flags are cleared; the current item stays.
    if (!FMultiSelect) return SetItemIndex(-1);
    if (FSelCount == 0) return;
    std::fill(FSelected.begin(), FSelected.end(), 0);
    FSelCount = 0;
    SyncPeer(TPeerSync::Selection);
}

void TListBox::SetMultiSelect(bool v) {
    if (v == FMultiSelect) return;
    FMultiSelect = v;
    FSelected.assign(v ? static_cast<size_t>(FItems->Count()) : 0, 0);
    FSelCount = 0;
    // The current item becomes the only selected one when multi-select goes on. Going back drops
    // the flags but keeps the current item.
    if (v && FItemIndex >= 0) SetSelectedFlag(FItemIndex, true);
    SyncPeer(TPeerSync::SelectionMode);
}

void TListBox::SetExtendedSelect(bool v) {
    if (v == FExtendedSelect) return;
    FExtendedSelect = v;
    SyncPeer(TPeerSync::SelectionMode);
}

bool TListBox::Sorted() const {
    return FItems->Sorted();
}

void TListBox::SetSorted(bool v) {
    FItems->SetSorted(v);
}

void TListBox::SetItemHeight(int v) {
    v = std::min(v, MaxCoord);
    // Too large a height is cut to MaxCoord, but one below 1 is ignored and the old height stays.
    if (v < 1 || v == FItemHeight) return;
    FItemHeight = v;
    SyncPeer(TPeerSync::ItemHeight);
}

bool TListBox::CheckMarks() const {
    return F->CheckMarks;
}

// The rows' look and the keys' meaning change: the peer shows the rows again.
void TListBox::SetCheckMarks(bool v) {
    if (v == F->CheckMarks) return;
    F->CheckMarks = v;
    SyncPeer(TPeerSync::View);
}

// ---- the filtered view

void TListBox::SetFilter(const AnsiString& text) {
    if (text == F->FilterText) return;
    F->FilterText = text;
    ApplyFilter();
}

void TListBox::ApplyFilter() {
    // Taken before Apply replaces the rows. The peer is spared only if the view showed everything
    // both before and after. Selection flags are not touched, so items the filter hides stay
    // selected.
    const bool wasAll = F->Filter.ShowsAll();
    F->Filter.Apply(FItems->List(),
                    FieldMatcher(MakeMatcher(F->FilterText, F->Match), ColumnState().Match,
                                 ColumnState().DelimiterBytes));
    if (wasAll && F->Filter.ShowsAll()) return; // the view did not change
    KeepCurrentShown();
    SyncPeer(TPeerSync::View);
}

// The same filter text over other texts (the fields it looks at changed).
void TListBox::Refilter() {
    // The filter text and options are the same as before, so the earlier result has to be dropped
    // explicitly.
    F->Filter.Invalidate();
    ApplyFilter();
}

TMatchMode TListBox::MatchMode() const {
    return F->Match.Mode;
}

void TListBox::SetMatchMode(TMatchMode v) {
    if (v == F->Match.Mode) return;
    F->Match.Mode = v;
    ApplyFilter();
}

bool TListBox::SmartCase() const {
    return F->Match.SmartCase;
}

void TListBox::SetSmartCase(bool v) {
    if (v == F->Match.SmartCase) return;
    F->Match.SmartCase = v;
    ApplyFilter();
}

bool TListBox::IgnoreAccents() const {
    return F->Match.IgnoreAccents;
}

void TListBox::SetIgnoreAccents(bool v) {
    if (v == F->Match.IgnoreAccents) return;
    F->Match.IgnoreAccents = v;
    ApplyFilter();
}

std::vector<TMatchSpan> TListBox::FilterSpans(int item) const {
    // A hidden item has no spans, nor has any item while the filter shows everything.
    if (F->Filter.ShowsAll() || ViewPosition(item) < 0) return {};
    return F->Filter.Matcher().Spans(FItems->StringView(item));
}

AnsiString TListBox::FilterInvalid() const {
    return AnsiString(F->Filter.Matcher().Invalid());
}

int TListBox::ViewCount() const {
    return F->Filter.ShowsAll() ? FItems->Count() : F->Filter.Count();
}

// With items 1, 4 and 7 shown, position 1 is item 4, and ViewPosition(4) is 1 again. A bad
// position throws here, whereas ViewPosition answers -1 for a bad or hidden item, so it can serve
// as a test.
int TListBox::ViewItem(int position) const {
    if (position < 0 || position >= ViewCount())
        throw EListError(Format(SysMsg::ListIndexError, {position}));
    return F->Filter.Row(position);
}

int TListBox::ViewPosition(int item) const {
    if (item < 0 || item >= FItems->Count()) return -1;
    return F->Filter.ShowsAll() ? item : F->Filter.PositionOf(item);
}

bool TListBox::HighlightMatches() const {
    return F->HighlightMatches;
}

void TListBox::SetHighlightMatches(bool v) {
    if (v == F->HighlightMatches) return;
    F->HighlightMatches = v;
    SyncPeer(TPeerSync::View);
}

// The matcher's spans, whatever the mode, as the painting takes them.
std::vector<TMatchRange> TListBox::MatchRanges(int item) const {
    if (!F->HighlightMatches) return {};
    std::vector<TMatchRange> ranges;
    for (const TMatchSpan& s : FilterSpans(item))
        ranges.push_back({s.Begin, s.End - s.Begin});
    return ranges;
}

const AnsiString& TListBox::NoMatchText() const {
    return F->NoMatchText;
}

void TListBox::SetNoMatchText(const AnsiString& v) {
    if (v == F->NoMatchText) return;
    F->NoMatchText = v;
    SyncPeer(TPeerSync::View);
}

bool TListBox::ShowsNoMatch() const {
    // An empty list is not a "no match"; there must be items, and the filter must hide them all.
    return !F->NoMatchText.empty() && FItems->Count() > 0 && ViewCount() == 0;
}

void TListBox::KeepCurrentShown() {
    // A list without a current item stays without one. A hidden current item gives way to the
    // first shown row: with 5 and 8 shown, current 3 becomes 5. The peer is not told here; callers
    // do that afterwards.
    if (FItemIndex < 0 || ViewPosition(FItemIndex) >= 0) return;
    FItemIndex = ViewCount() > 0 ? ViewItem(0) : -1;
}

// ---- the user's actions

void TListBox::UserSetCurrent(int position) {
    // Takes a view position, not an item index; one outside the view clears the current item.
    FItemIndex = position >= 0 && position < ViewCount() ? ViewItem(position) : -1;
}

void TListBox::UserSetSelected(int first, int last, bool selected) {
    if (!FMultiSelect) return;
    // Both ends are inclusive and cut to the view: -2 to 10 over 4 rows becomes 0 to 3. In an
    // empty view last is -1 and the loop does not run. Hidden items between the shown rows keep
    // their flags.
    first = std::max(first, 0);
    last = std::min(last, ViewCount() - 1);
    for (int k = first; k <= last; ++k)
        SetSelectedFlag(ViewItem(k), selected);
}

// ---- messages

void TListBox::WndProc(TMessage& m) {
    // The cast through a signed type keeps a -1 in WParam as -1. Indexes in these messages are
    // item indexes, and the count is of all items, whatever the filter shows.
    const int i = static_cast<int>(static_cast<intptr_t>(m.WParam));
    const bool valid = i >= 0 && i < FItems->Count();
    switch (m.Msg) {
    case LB_GETCOUNT:
        m.Result = FItems->Count();
        return;
    case LB_GETITEMDATA:
        m.Result = valid ? FItems->Data(i) : LB_ERR;
        return;
    case LB_SETITEMDATA:
        if (valid) FItems->SetData(i, m.LParam);
        m.Result = valid ? 0 : LB_ERR;
        return;
    case LB_GETCURSEL:
        m.Result = FItemIndex;
        return;
    case LB_SETCURSEL:
        if (FMultiSelect) {
            m.Result = LB_ERR;
            return;
        }
        // With -1 this clears the current item, and the result is still LB_ERR because valid is
        // false.
        SetItemIndex(i);
        m.Result = valid && FItemIndex == i ? i : LB_ERR; // a hidden item is not made current
        return;
    case LB_GETSEL:
        // The index is tested first, since Selected throws on a bad one.
        m.Result = valid ? (Selected(i) ? 1 : 0) : LB_ERR;
        return;
    default:
        TWinControl::WndProc(m);
    }
}

TPeerPtr<TControlPeer> TListBox::MakePeer(TWidgetset& ws) {
    return ws.CreateListBoxPeer(*this);
}

} // namespace chsl::controls
