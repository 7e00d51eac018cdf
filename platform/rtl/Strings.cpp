#include "rtl/Strings.h"

#include "rtl/Exceptions.h"
#include "rtl/FoldCase.h"
#include "rtl/Format.h"
#include "rtl/StringStore.h"

#include <algorithm>

// ---- TStrings ----

void TStrings::Assign(const TStrings& source) {
    if (&source == this) return;
    BeginUpdate();
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        AddData(source.StringView(i), source.Data(i));
    EndUpdate();
}

void TStrings::SetTexts(const std::vector<AnsiString>& texts) {
    BeginUpdate();
    Clear();
    for (const auto& t : texts)
        Add(t);
    EndUpdate();
}

std::vector<AnsiString> TStrings::Texts() const {
    std::vector<AnsiString> out;
    out.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        out.emplace_back(StringView(i));
    return out;
}

int TStrings::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextCI(StringView(i), s)) return i;
    return -1;
}

void TStrings::BeginUpdate() {
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0 && FChangedDuringUpdate) {
        FChangedDuringUpdate = false;
        if (FOnChange) FOnChange({TStringsChange::Reset});
    }
}

void TStrings::Changed(const TStringsChange& change) {
    if (FUpdateCount > 0) {
        FChangedDuringUpdate = true;
        return;
    }
    if (FOnChange) FOnChange(change);
}

void TStrings::IndexError(int i) {
    throw EStringListError(Format(SysMsg::ListIndexError, {i}));
}

// ---- comparison ----

int CompareTextCI(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d = kFoldCase[a[i]] - kFoldCase[b[i]];
        if (d != 0) return d;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// ---- TStringList ----

TStringList::TStringList() : FStore(std::make_shared<TStore>()) {}
TStringList::~TStringList() = default;

TStringList::TStore& TStringList::Own() {
    if (FStore.use_count() > 1) FStore = std::make_shared<TStore>(FStore->CopyForWriting());
    return *FStore;
}

int TStringList::Count() const {
    return static_cast<int>(FStore->entries.size());
}

void TStringList::Check(int i) const {
    if (i < 0 || i >= Count()) IndexError(i);
}

std::string_view TStringList::StringView(int i) const {
    Check(i);
    return FStore->entries[static_cast<size_t>(i)].View();
}

TItemData TStringList::Data(int i) const {
    Check(i);
    return FStore->entries[static_cast<size_t>(i)].data;
}

void TStringList::SetStrings(int i, std::string_view s) {
    if (FSorted) throw EStringListError(SysMsg::SortedListError);
    Check(i);
    TStore& store = Own();
    TStringEntry& e = store.entries[static_cast<size_t>(i)];
    const TStringEntry replaced = e;
    e = store.Make(s, e.data);
    store.bytes += s.size() - replaced.size;
    store.blocks.Drop(replaced.size);
    store.Compact();
    Changed({TStringsChange::Changed, i, 1});
}

void TStringList::SetData(int i, TItemData v) {
    Check(i);
    Own().entries[static_cast<size_t>(i)].data = v;
    Changed({TStringsChange::Changed, i, 1});
}

void TStringList::InsertData(int i, std::string_view s, TItemData v) {
    if (FSorted) throw EStringListError(SysMsg::SortedListError);
    if (i < 0 || i > Count()) IndexError(i);
    TStore& store = Own();
    store.entries.insert(store.entries.begin() + i, store.Make(s, v));
    store.bytes += s.size();
    Changed({TStringsChange::Inserted, i, 1});
}

void TStringList::Delete(int i) {
    Check(i);
    TStore& store = Own();
    const auto at = store.entries.begin() + i;
    store.bytes -= at->size;
    store.blocks.Drop(at->size);
    store.entries.erase(at);
    store.Compact();
    Changed({TStringsChange::Removed, i, 1});
}

void TStringList::Clear() {
    if (FStore->entries.empty()) return;
    FStore = std::make_shared<TStore>();
    Changed({TStringsChange::Reset});
}

int TStringList::AddData(std::string_view s, TItemData v) {
    TStore& store = Own();
    auto& entries = store.entries;
    auto at = entries.end();
    if (FSorted) // after every equal key, so equal keys keep the order in which they came
        at = std::upper_bound(entries.begin(), entries.end(), s,
                              [](std::string_view key, const TStringEntry& e) {
                                  return CompareTextCI(key, e.View()) < 0;
                              });
    const int index = static_cast<int>(at - entries.begin());
    entries.insert(at, store.Make(s, v));
    store.bytes += s.size();
    Changed({TStringsChange::Inserted, index, 1});
    return index;
}

void TStringList::Assign(const TStrings& source) {
    if (&source == this) return;
    if (auto* list = dynamic_cast<const TStringList*>(&source)) {
        FStore = list->FStore;
        if (FSorted && !list->FSorted) SortItems(nullptr);
        Changed({TStringsChange::Reset});
        return;
    }
    TStrings::Assign(source);
}

void TStringList::SetTexts(const std::vector<AnsiString>& texts) {
    auto store = std::make_shared<TStore>();
    store->entries.reserve(texts.size());
    for (const auto& t : texts) {
        store->entries.push_back(store->Make(t, 0));
        store->bytes += t.size();
    }
    FStore = std::move(store);
    if (FSorted) SortItems(nullptr);
    Changed({TStringsChange::Reset});
}

void TStringList::Reserve(int n) {
    Own().entries.reserve(static_cast<size_t>(std::max(n, 0)));
}

void TStringList::SetSorted(bool value, std::vector<int>* order) {
    if (value == FSorted) return;
    FSorted = value;
    if (FSorted) Sort(order);
}

void TStringList::Sort(std::vector<int>* order) {
    SortItems(order);
    Changed({TStringsChange::Reset});
}

// The sorted entries go to a store of their own that shares the texts' blocks: the entries
// before the sort may be shared with another list, and are not copied first.
void TStringList::SortItems(std::vector<int>* order) {
    auto sorted = std::make_shared<TStore>();
    sorted->blocks = FStore->blocks.Share();
    sorted->bytes = FStore->bytes;
    SortStringEntries(FStore->entries, sorted->entries, order);
    FStore = std::move(sorted);
}
