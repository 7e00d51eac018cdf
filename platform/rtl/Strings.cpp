#include "rtl/Strings.h"

#include "rtl/Exceptions.h"
#include "rtl/FoldCase.h"
#include "rtl/Format.h"
#include "rtl/StringStore.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace chsl::rtl {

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

void TStrings::AddStrings(const TStrings& source) {
    if (source.Count() == 0) return;
    const std::vector<AnsiString> texts = source.Texts(); // the source may be this list
    std::vector<TItemData> values(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        values[i] = source.Data(static_cast<int>(i));
    BeginUpdate();
    for (size_t i = 0; i < texts.size(); ++i)
        AddData(texts[i], values[i]);
    EndUpdate();
}

void TStrings::AddRange(const TStrings& source, int first, int count) {
    if (first < 0 || first > source.Count()) IndexError(first);
    if (count < 0 || count > source.Count() - first) IndexError(first + count);
    std::vector<AnsiString> texts; // the source may be this list
    std::vector<TItemData> values;
    texts.reserve(static_cast<size_t>(count));
    values.reserve(static_cast<size_t>(count));
    for (int i = first; i < first + count; ++i) {
        texts.emplace_back(source.StringView(i));
        values.push_back(source.Data(i));
    }
    BeginUpdate();
    for (size_t i = 0; i < texts.size(); ++i)
        AddData(texts[i], values[i]);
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

size_t TTextHashCI::operator()(std::string_view s) const {
    uint64_t h = 14695981039346656037u; // FNV-1a over the folded bytes
    for (const char c : s)
        h = (h ^ kFoldCase[c]) * 1099511628211u;
    return static_cast<size_t>(h);
}

// ---- TStringList ----

TStringList::TStringList() : FStore(std::make_shared<Storage>()) {}
TStringList::~TStringList() = default;

TStringList::Storage& TStringList::Own() {
    if (FStore.use_count() > 1) FStore = std::make_shared<Storage>(FStore->CopyForWriting());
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
    Storage& store = Own();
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
    Storage& store = Own();
    store.entries.insert(store.entries.begin() + i, store.Make(s, v));
    store.bytes += s.size();
    Changed({TStringsChange::Inserted, i, 1});
}

void TStringList::Delete(int i) {
    Check(i);
    Storage& store = Own();
    const auto at = store.entries.begin() + i;
    store.bytes -= at->size;
    store.blocks.Drop(at->size);
    store.entries.erase(at);
    store.Compact();
    Changed({TStringsChange::Removed, i, 1});
}

void TStringList::Clear() {
    if (FStore->entries.empty()) return;
    FStore = std::make_shared<Storage>();
    Changed({TStringsChange::Reset});
}

int TStringList::AddData(std::string_view s, TItemData v) {
    Storage& store = Own();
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
    auto store = std::make_shared<Storage>();
    store->entries.reserve(texts.size());
    for (const auto& t : texts) {
        store->entries.push_back(store->Make(t, 0));
        store->bytes += t.size();
    }
    FStore = std::move(store);
    if (FSorted) SortItems(nullptr);
    Changed({TStringsChange::Reset});
}

// Counts the separators eight bytes at a time: a million short lines in a few milliseconds.
// Plain integer steps only, no population count: that is a library call on baseline x86-64.
size_t CountSeparators(std::string_view text, char c) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kLow7 = 0x7f7f7f7f7f7f7f7fu;
    const uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    size_t n = 0, i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        const uint64_t x = w ^ pattern; // bytes equal to c are now 0
        const uint64_t hits = ~(((x & kLow7) + kLow7) | x | kLow7) >> 7; // 1 in each such byte
        n += static_cast<size_t>((hits * kOnes) >> 56); // the bytes' sum, in the top byte
    }
    for (; i < text.size(); ++i)
        n += text[i] == c;
    return n;
}

namespace {
size_t CountPieces(std::string_view text, char separator) {
    if (text.empty()) return 0;
    const size_t n = CountSeparators(text, separator);
    return text.back() == separator ? n : n + 1;
}

size_t CheckedPieces(std::string_view text, char separator, int count) {
    const size_t n = CountPieces(text, separator);
    if (n > static_cast<size_t>(INT_MAX - count)) throw std::length_error("too many entries");
    return n;
}
} // namespace

int TStringList::AddSeparated(std::string_view text, char separator, TItemData first) {
    const size_t n = CheckedPieces(text, separator, Count());
    if (n == 0) return 0;
    Storage& store = Own();
    return AddPieces(store, {store.blocks.Place(text), text.size()}, n, separator, first);
}

int TStringList::AddSeparated(std::shared_ptr<const char[]> block, std::string_view text,
                              char separator, TItemData first) {
    const size_t n = CheckedPieces(text, separator, Count());
    if (n == 0) return 0;
    Storage& store = Own();
    store.blocks.Adopt(std::move(block));
    return AddPieces(store, text, n, separator, first);
}

// Appends the count pieces of text, which already lies in the store's blocks.
int TStringList::AddPieces(Storage& store, std::string_view text, size_t count, char separator,
                           TItemData first) {
    const int at = Count();
    SplitIntoEntries(store.entries, text, count, separator, first);
    const size_t separators = text.back() == separator ? count : count - 1;
    store.bytes += text.size() - separators;
    store.blocks.Drop(separators);
    if (FSorted) {
        SortItems(nullptr);
        Changed({TStringsChange::Reset});
    } else {
        Changed({TStringsChange::Inserted, at, static_cast<int>(count)});
    }
    return static_cast<int>(count);
}

void TStringList::AddStrings(const TStrings& source, std::vector<int>* order) {
    const auto* list = dynamic_cast<const TStringList*>(&source);
    if (!list || list == this) { // a copy of the source to share from
        TStringList copy;
        copy.TStrings::Assign(source);
        return AddStrings(copy, order);
    }
    const TStringEntries& added = list->FStore->entries;
    if (added.empty()) return;
    if (added.size() > static_cast<size_t>(INT_MAX - Count()))
        throw std::length_error("too many entries");
    if (FSorted) return Merge(*list, order, nullptr);
    Storage& store = Own();
    const int at = Count();
    store.entries.insert(store.entries.end(), added.begin(), added.end());
    store.blocks.AdoptAll(list->FStore->blocks);
    store.bytes += list->FStore->bytes;
    Changed({TStringsChange::Inserted, at, static_cast<int>(added.size())});
}

void TStringList::AddPlaced(const TStrings& source, std::vector<int>& placed) {
    placed.clear();
    const auto* list = dynamic_cast<const TStringList*>(&source);
    if (!list || list == this) { // a copy of the source to share from
        TStringList copy;
        copy.TStrings::Assign(source);
        return AddPlaced(copy, placed);
    }
    if (!FSorted) {
        const int had = Count();
        AddStrings(*list);
        for (int i = had; i < Count(); ++i)
            placed.push_back(i);
        return;
    }
    if (list->FStore->entries.empty()) return;
    if (list->FStore->entries.size() > static_cast<size_t>(INT_MAX - Count()))
        throw std::length_error("too many entries");
    Merge(*list, nullptr, &placed);
}

// The same entries (texts in the same place, the same values) as the source's first ones.
bool TStringList::HoldsStartOf(const TStringList& source) const {
    const TStringEntries& mine = FStore->entries;
    const TStringEntries& theirs = source.FStore->entries;
    if (mine.size() > theirs.size()) return false;
    return std::equal(mine.begin(), mine.end(), theirs.begin(),
                      [](const TStringEntry& a, const TStringEntry& b) {
                          return a.text == b.text && a.size == b.size && a.data == b.data;
                      });
}

void TStringList::AddRange(const TStrings& source, int first, int count) {
    const auto* list = dynamic_cast<const TStringList*>(&source);
    if (!list || list == this) return TStrings::AddRange(source, first, count);
    if (first < 0 || first > list->Count()) IndexError(first);
    if (count < 0 || count > list->Count() - first) IndexError(first + count);
    if (count == 0) return;
    if (count > INT_MAX - Count()) throw std::length_error("too many entries");
    // Comparing the entries there costs less than copying the new ones.
    if (!FSorted && first == Count() && first + count == list->Count() && first <= count &&
        HoldsStartOf(*list)) {
        FStore = list->FStore; // shared until one of the two lists changes
        Changed({TStringsChange::Inserted, first, count});
        return;
    }
    if (first == 0 && count == list->Count()) return AddStrings(*list);
    const auto from = list->FStore->entries.begin() + first;
    size_t bytes = 0;
    for (auto e = from; e != from + count; ++e)
        bytes += e->size;
    if (FSorted) { // merged in as a batch of its own
        TStringList part;
        part.FStore->entries.assign(from, from + count);
        part.FStore->bytes = bytes;
        part.FStore->blocks = list->FStore->blocks.Share();
        part.FSorted = list->FSorted;
        return Merge(part, nullptr, nullptr);
    }
    Storage& store = Own();
    const int at = Count();
    store.entries.insert(store.entries.end(), from, from + count);
    store.blocks.AdoptAll(list->FStore->blocks);
    store.blocks.Drop(list->FStore->bytes - bytes); // the texts of the entries left out
    store.bytes += bytes;
    Changed({TStringsChange::Inserted, at, count});
}

void TStringList::AddRows(const TStringList& source, const std::vector<int>& rows) {
    for (const int row : rows)
        source.Check(row);
    if (rows.empty()) return;
    if (rows.size() > static_cast<size_t>(INT_MAX - Count()))
        throw std::length_error("too many entries");
    TStringList part; // the entries, with every block of the source kept alive for them
    const TStringEntries& from = source.FStore->entries;
    part.FStore->entries.reserve(rows.size());
    size_t bytes = 0;
    for (const int row : rows) {
        part.FStore->entries.push_back(from[static_cast<size_t>(row)]);
        bytes += from[static_cast<size_t>(row)].size;
    }
    part.FStore->blocks = source.FStore->blocks.Share();
    part.FStore->bytes = bytes;
    if (FSorted) return Merge(part, nullptr, nullptr);
    Storage& store = Own();
    const int at = Count();
    store.entries.insert(store.entries.end(), part.FStore->entries.begin(),
                         part.FStore->entries.end());
    store.blocks.AdoptAll(part.FStore->blocks);
    store.blocks.Drop(source.FStore->bytes - std::min(bytes, source.FStore->bytes));
    store.bytes += bytes;
    Changed({TStringsChange::Inserted, at, static_cast<int>(rows.size())});
}

namespace {
// The first index from `from` on whose entry fails before(), which holds for a prefix of the
// range: steps of 1, 2, 4, ... then a binary search, so a run of k entries costs about
// 2 log k comparisons.
template <class P> size_t Gallop(const TStringEntries& v, size_t from, P before) {
    size_t lo = from, step = 1, hi = from;
    while (hi < v.size() && before(v[hi])) {
        lo = hi + 1;
        hi = from + step;
        step *= 2;
    }
    hi = std::min(hi, v.size());
    return static_cast<size_t>(std::partition_point(v.begin() + static_cast<long>(lo),
                                                    v.begin() + static_cast<long>(hi), before) -
                               v.begin());
}

// The first index before `to` from which on every entry up to `to` passes after(), which holds
// for a suffix of the range: Gallop from the back.
template <class P> size_t GallopBack(const TStringEntries& v, size_t to, P after) {
    size_t good = to, bad = 0, step = 1; // after() holds on [good, to); the answer >= bad
    while (good > 0) {
        const size_t probe = good >= step ? good - step : 0;
        if (!after(v[probe])) {
            bad = probe + 1;
            break;
        }
        good = probe;
        step *= 2;
    }
    return static_cast<size_t>(
        std::partition_point(v.begin() + static_cast<long>(bad),
                             v.begin() + static_cast<long>(good),
                             [&](const TStringEntry& e) { return !after(e); }) -
        v.begin());
}
} // namespace

// Entries no other list shares are merged where they are; shared ones (or with an order asked
// for) into new entries, which the copy on write would make anyway.
void TStringList::Merge(const TStringList& source, std::vector<int>* order,
                        std::vector<int>* placed) {
    if (!order && FStore.use_count() == 1) return MergeInPlace(source, placed);
    std::vector<int> own;
    if (placed && !order) order = &own;
    const int had = Count();
    MergeSorted(source, order);
    if (!placed) return;
    placed->clear();
    for (size_t k = 0; k < order->size(); ++k)
        if ((*order)[k] >= had) placed->push_back(static_cast<int>(k));
}

// The merge from the end: the list grows by the new entries (its room doubling as a vector's
// does, so a trickle of batches allocates rarely), then runs of the entries there and of the
// new ones, found by galloping back, move to the back in turn. Only the entries behind a new
// one move, and no other memory is touched.
void TStringList::MergeInPlace(const TStringList& source, std::vector<int>* placed) {
    TStringEntries sortedAdded;
    const TStringEntries* added = &source.FStore->entries;
    if (!source.FSorted) {
        SortStringEntries(*added, sortedAdded, nullptr);
        added = &sortedAdded;
    }
    Storage& store = *FStore;
    TStringEntries& v = store.entries;
    const size_t n = v.size(), m = added->size();
    if (placed) placed->resize(m);
    v.resize(n + m);
    store.blocks.AdoptAll(source.FStore->blocks);
    store.bytes += source.FStore->bytes;
    size_t i = n, j = m, k = n + m; // the ends of the entries there, the new ones, the result
    auto putAdded = [&](size_t from) {
        for (; j > from; --j) {
            v[--k] = (*added)[j - 1];
            if (placed) (*placed)[j - 1] = static_cast<int>(k);
        }
    };
    while (i > 0 && j > 0) {
        const std::string_view last = (*added)[j - 1].View(); // entries there above it go last
        const size_t from = GallopBack(
            v, i, [&](const TStringEntry& e) { return CompareTextCI(last, e.View()) < 0; });
        std::move_backward(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(i),
                           v.begin() + static_cast<long>(k));
        k -= i - from;
        i = from;
        if (i == 0) break;
        const std::string_view bound = v[i - 1].View(); // new entries from it on come next
        putAdded(GallopBack(
            *added, j, [&](const TStringEntry& e) { return CompareTextCI(e.View(), bound) >= 0; }));
    }
    putAdded(0);
    Changed({TStringsChange::Reset});
}

// The entries there and the new ones in sorted order (the new ones sorted first unless the
// source keeps them sorted), merged run by run: each run of one side is found by galloping,
// so a small batch merged into a large list costs few comparisons beside the copy. On equal
// keys the entries there come first, as they came first.
void TStringList::MergeSorted(const TStringList& source, std::vector<int>* order) {
    const TStringEntries& had = FStore->entries;
    TStringEntries sortedAdded;
    std::vector<int> addedOrder;
    const TStringEntries* added = &source.FStore->entries;
    if (!source.FSorted) {
        SortStringEntries(*added, sortedAdded, order ? &addedOrder : nullptr);
        added = &sortedAdded;
    }
    auto merged = std::make_shared<Storage>();
    merged->blocks = FStore->blocks.Share();
    merged->blocks.AdoptAll(source.FStore->blocks);
    merged->bytes = FStore->bytes + source.FStore->bytes;
    const size_t n = had.size(), m = added->size();
    TStringEntries& out = merged->entries;
    out.reserve(n + m);
    if (order) {
        order->clear();
        order->reserve(n + m);
    }
    auto takeHad = [&](size_t from, size_t to) {
        out.insert(out.end(), had.begin() + static_cast<long>(from),
                   had.begin() + static_cast<long>(to));
        if (order)
            for (size_t k = from; k < to; ++k)
                order->push_back(static_cast<int>(k));
    };
    auto takeAdded = [&](size_t from, size_t to) {
        out.insert(out.end(), added->begin() + static_cast<long>(from),
                   added->begin() + static_cast<long>(to));
        if (order)
            for (size_t k = from; k < to; ++k)
                order->push_back(static_cast<int>(
                    n + (addedOrder.empty() ? k : static_cast<size_t>(addedOrder[k]))));
    };
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        const std::string_view next = (*added)[j].View(); // entries there up to it come first
        const size_t runEnd = Gallop(
            had, i, [&](const TStringEntry& e) { return CompareTextCI(next, e.View()) >= 0; });
        takeHad(i, runEnd);
        i = runEnd;
        if (i == n) break;
        const std::string_view bound = had[i].View(); // new entries below it come next
        const size_t addedEnd = Gallop(
            *added, j, [&](const TStringEntry& e) { return CompareTextCI(e.View(), bound) < 0; });
        takeAdded(j, addedEnd);
        j = addedEnd;
    }
    takeHad(i, n);
    takeAdded(j, m);
    FStore = std::move(merged);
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

void TStringList::AssignSortedStart(const TStringList& source, int count) {
    auto start = std::make_shared<Storage>();
    start->blocks = source.FStore->blocks.Share();
    SmallestStringEntries(source.FStore->entries, static_cast<size_t>(std::max(count, 0)),
                          start->entries);
    for (const TStringEntry& e : start->entries)
        start->bytes += e.size;
    start->blocks.Drop(source.FStore->bytes - start->bytes); // the texts left out
    FStore = std::move(start);
    FSorted = true;
    Changed({TStringsChange::Reset});
}

// The sorted entries go to a store of their own that shares the texts' blocks: the entries
// before the sort may be shared with another list, and are not copied first.
void TStringList::SortItems(std::vector<int>* order) {
    auto sorted = std::make_shared<Storage>();
    sorted->blocks = FStore->blocks.Share();
    sorted->bytes = FStore->bytes;
    SortStringEntries(FStore->entries, sorted->entries, order);
    FStore = std::move(sorted);
}

} // namespace chsl::rtl
