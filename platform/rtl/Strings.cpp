#include "rtl/Strings.h"

#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <algorithm>

// ---- TStrings ----

void TStrings::Assign(const TStrings& source) {
    if (&source == this) return;
    BeginUpdate();
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        AddData(source.Strings(i), source.Data(i));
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
        out.push_back(Strings(i));
    return out;
}

int TStrings::IndexOf(const AnsiString& s) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareTextCI(Strings(i), s) == 0) return i;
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

namespace {
// Built at compile time: comparisons run during other units' static initialisation (the
// class registry), before this unit's own initialisers would have run.
struct FoldTable {
    unsigned char t[256];
    constexpr FoldTable() : t() {
        for (int c = 0; c < 256; ++c)
            t[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
};
constexpr FoldTable kFold;
} // namespace

int CompareTextCI(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
    for (size_t i = 0; i < n; ++i) {
        const int d = kFold.t[pa[i]] - kFold.t[pb[i]];
        if (d != 0) return d;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// ---- TStringList ----

std::vector<TStringList::Entry>& TStringList::Own() {
    if (FItems.use_count() > 1) FItems = std::make_shared<std::vector<Entry>>(*FItems);
    return *FItems;
}

void TStringList::Check(int i) const {
    if (i < 0 || i >= Count()) IndexError(i);
}

const AnsiString& TStringList::Strings(int i) const {
    Check(i);
    return (*FItems)[static_cast<size_t>(i)].text;
}

TItemData TStringList::Data(int i) const {
    Check(i);
    return (*FItems)[static_cast<size_t>(i)].data;
}

void TStringList::SetStrings(int i, const AnsiString& s) {
    if (FSorted) throw EStringListError(SysMsg::SortedListError);
    Check(i);
    Own()[static_cast<size_t>(i)].text = s;
    Changed({TStringsChange::Changed, i, 1});
}

void TStringList::SetData(int i, TItemData v) {
    Check(i);
    Own()[static_cast<size_t>(i)].data = v;
    Changed({TStringsChange::Changed, i, 1});
}

void TStringList::InsertData(int i, const AnsiString& s, TItemData v) {
    if (FSorted) throw EStringListError(SysMsg::SortedListError);
    if (i < 0 || i > Count()) IndexError(i);
    auto& items = Own();
    items.insert(items.begin() + i, Entry{s, v});
    Changed({TStringsChange::Inserted, i, 1});
}

void TStringList::Delete(int i) {
    Check(i);
    auto& items = Own();
    items.erase(items.begin() + i);
    Changed({TStringsChange::Removed, i, 1});
}

void TStringList::Clear() {
    if (FItems->empty()) return;
    FItems = std::make_shared<std::vector<Entry>>();
    Changed({TStringsChange::Reset});
}

int TStringList::AddData(const AnsiString& s, TItemData v) {
    auto& items = Own();
    int at = Count();
    if (FSorted) {
        // After every equal key, so equal keys keep the order in which they came.
        auto pos = std::upper_bound(
            items.begin(), items.end(), s,
            [](const AnsiString& key, const Entry& e) { return CompareTextCI(key, e.text) < 0; });
        at = static_cast<int>(pos - items.begin());
        items.insert(pos, Entry{s, v});
    } else {
        items.push_back(Entry{s, v});
    }
    Changed({TStringsChange::Inserted, at, 1});
    return at;
}

void TStringList::Assign(const TStrings& source) {
    if (&source == this) return;
    if (auto* list = dynamic_cast<const TStringList*>(&source)) {
        FItems = list->FItems;
        if (FSorted && !list->FSorted) SortItems();
        Changed({TStringsChange::Reset});
        return;
    }
    TStrings::Assign(source);
}

void TStringList::SetTexts(const std::vector<AnsiString>& texts) {
    auto items = std::make_shared<std::vector<Entry>>();
    items->reserve(texts.size());
    for (const auto& t : texts)
        items->push_back(Entry{t, 0});
    FItems = std::move(items);
    if (FSorted) SortItems();
    Changed({TStringsChange::Reset});
}

void TStringList::SetSorted(bool value) {
    if (value == FSorted) return;
    FSorted = value;
    if (FSorted) Sort();
}

void TStringList::Sort() {
    SortItems();
    Changed({TStringsChange::Reset});
}

namespace {
// The first 24 case-folded bytes of a string as three big-endian numbers, so that most
// comparisons of a sort touch only this small array and not the scattered strings.
struct SortKey {
    uint64_t word[3];
    uint32_t index;
};

uint64_t PackFolded(const AnsiString& s, size_t from) {
    uint64_t v = 0;
    for (size_t i = from; i < from + 8; ++i)
        v = (v << 8) | (i < s.size() ? kFold.t[static_cast<unsigned char>(s[i])] : 0u);
    return v;
}

constexpr size_t kPrefetchAhead = 16; // entries; hides the memory latency of scattered reads
} // namespace

// Stable, case-insensitive. Keys that tie on their 24 bytes fall back to the full comparison
// (a string padded with NUL and one holding NUL tie there and are told apart by it), and
// equal texts keep their original order.
void TStringList::SortItems() {
    // Entries shared with another list are copied first, in order (copying them in sorted
    // order would read them scattered, several times slower), then moved.
    std::vector<Entry>& items = Own();
    const size_t n = items.size();
    std::vector<SortKey> keys(n);
    for (size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) __builtin_prefetch(items[i + kPrefetchAhead].text.data());
        const AnsiString& t = items[i].text;
        keys[i] = {{PackFolded(t, 0), PackFolded(t, 8), PackFolded(t, 16)},
                   static_cast<uint32_t>(i)};
    }
    std::sort(keys.begin(), keys.end(), [&items](const SortKey& a, const SortKey& b) {
        for (int w = 0; w < 3; ++w)
            if (a.word[w] != b.word[w]) return a.word[w] < b.word[w];
        const int d = CompareTextCI(items[a.index].text, items[b.index].text);
        return d != 0 ? d < 0 : a.index < b.index;
    });
    auto sorted = std::make_shared<std::vector<Entry>>();
    sorted->reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) __builtin_prefetch(&items[keys[i + kPrefetchAhead].index]);
        sorted->push_back(std::move(items[keys[i].index]));
    }
    FItems = std::move(sorted);
}
