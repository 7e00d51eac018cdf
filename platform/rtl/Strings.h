#pragma once
/// @file
/// TStrings: an ordered list of strings, each with an associated pointer-sized value.
/// TStringList: the list that keeps them in memory, optionally sorted.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"
#include "rtl/Types.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace chsl::rtl {

/// What changed in a list, for an owner that mirrors it (a list box's window, for instance).
struct CHSL_API TStringsChange {
    enum Kind { Inserted, Removed, Changed, Reset } kind;
    int index = 0; ///< first entry concerned (Inserted, Removed, Changed)
    int count = 0; ///< number of entries (Inserted, Removed)
};

class CHSL_API TStrings : public TObject {
public:
    virtual int Count() const = 0;
    /// Entry i. Every index outside 0..Count()-1 raises EStringListError
    /// "List index out of bounds (i)".
    AnsiString Strings(int i) const { return AnsiString(StringView(i)); }
    /// The same text without a copy; valid until the list next changes.
    virtual std::string_view StringView(int i) const = 0;
    virtual TItemData Data(int i) const = 0;
    virtual void SetStrings(int i, std::string_view s) = 0;
    virtual void SetData(int i, TItemData v) = 0;
    /// Inserts before index i (0..Count()); on a sorted list raises EStringListError.
    virtual void InsertData(int i, std::string_view s, TItemData v) = 0;
    virtual void Delete(int i) = 0;
    virtual void Clear() = 0;
    /// Appends (or, on a sorted list, puts the entry in its sorted place) and returns its index.
    virtual int AddData(std::string_view s, TItemData v) = 0;
    /// Replaces the whole content with a copy of the source's strings and values.
    virtual void Assign(const TStrings& source);
    /// Replaces the content with the given strings, each with value 0.
    virtual void SetTexts(const std::vector<AnsiString>& texts);
    /// Appends a copy of the source's strings with their values, in order (on a sorted list,
    /// each goes to its sorted place, after the equal ones already there); one announcement.
    virtual void AddStrings(const TStrings& source);
    /// Appends as AddStrings does, but only the count entries of source from index first on.
    /// A range outside the source raises EStringListError "List index out of bounds (i)".
    virtual void AddRange(const TStrings& source, int first, int count);
    std::vector<AnsiString> Texts() const;

    int Add(std::string_view s) { return AddData(s, 0); }
    int AddObject(std::string_view s, TObject* o) { return AddData(s, ObjectToData(o)); }
    void Insert(int i, std::string_view s) { InsertData(i, s, 0); }
    void InsertObject(int i, std::string_view s, TObject* o) { InsertData(i, s, ObjectToData(o)); }
    TObject* Objects(int i) const { return DataToObject(Data(i)); }
    void SetObjects(int i, TObject* o) { SetData(i, ObjectToData(o)); }
    /// Index of the first entry equal to s (case-insensitive, as the platform compares), or -1.
    virtual int IndexOf(std::string_view s) const;

    /// Between BeginUpdate and the matching EndUpdate, changes are announced once, as a Reset.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    /// The owner's change hook; one owner at a time.
    void SetOnChange(std::function<void(const TStringsChange&)> hook) {
        FOnChange = std::move(hook);
    }

protected:
    void Changed(const TStringsChange& change);
    [[noreturn]] static void IndexError(int i);

private:
    std::function<void(const TStringsChange&)> FOnChange;
    int FUpdateCount = 0;
    bool FChangedDuringUpdate = false;
};

/// Compares as sorted lists and list boxes do: byte-wise, ASCII letters without case.
CHSL_API int CompareTextCI(std::string_view a, std::string_view b);
inline bool SameTextCI(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareTextCI(a, b) == 0;
}
/// The same order for keyed containers (names of classes, resources).
struct CHSL_API TTextLessCI {
    using is_transparent = void; ///< look-ups by string_view without a copy
    bool operator()(std::string_view a, std::string_view b) const {
        return CompareTextCI(a, b) < 0;
    }
};
/// A hash that agrees with SameTextCI, for tables keyed by name.
struct CHSL_API TTextHashCI {
    size_t operator()(std::string_view s) const;
};

class CHSL_API TStringList : public TStrings {
public:
    TStringList();
    ~TStringList() override;
    int Count() const override;
    std::string_view StringView(int i) const override;
    TItemData Data(int i) const override;
    void SetStrings(int i, std::string_view s) override;
    void SetData(int i, TItemData v) override;
    void InsertData(int i, std::string_view s, TItemData v) override;
    void Delete(int i) override;
    void Clear() override;
    int AddData(std::string_view s, TItemData v) override;
    void Assign(const TStrings& source) override;
    void SetTexts(const std::vector<AnsiString>& texts) override;
    /// Adds each piece of text that ends at a separator, and a last one without it, as an
    /// entry with the value first, first + 1, ... (an empty text adds none); one copy of the
    /// text and one announcement for all of them. Returns how many were added; raises
    /// std::length_error, adding none, when the list could not hold them all.
    int AddSeparated(std::string_view text, char separator, TItemData first);
    /// The same for a text that lies within block, which the list takes over as the storage of
    /// the entries' texts instead of copying them (a large input read into memory, say).
    int AddSeparated(std::shared_ptr<const char[]> block, std::string_view text, char separator,
                     TItemData first);
    /// Appends as TStrings::AddStrings does. The texts of a source TStringList are shared, not
    /// copied: a batch of a million entries costs their entries. Sorted, the new entries are
    /// sorted and merged in; order, when given, then receives for each new position the
    /// entry's position before, the appended ones counted from the old Count() in the
    /// source's order. Raises std::length_error, adding none, beyond the list's capacity.
    void AddStrings(const TStrings& source) override { AddStrings(source, nullptr); }
    void AddStrings(const TStrings& source, std::vector<int>* order);
    /// Appends as AddStrings does; placed receives the positions of the new entries after the
    /// change, ascending (unsorted: the appended ones). A sorted list whose entries no copy
    /// shares merges them in place from its end, its room grown geometrically: k entries into
    /// n cost about k log n comparisons and a move of the entries behind the new ones.
    void AddPlaced(const TStrings& source, std::vector<int>& placed);
    /// Appends as AddStrings does, sharing the texts. An unsorted list that holds exactly the
    /// entries of a source TStringList before first (a list built from its start) takes the
    /// source's entries on when the range runs to the source's end: a large batch whose start
    /// is shown already joins without a copy of its entries.
    void AddRange(const TStrings& source, int first, int count) override;
    /// Appends the entries of source at rows, in that order, with their values, sharing their
    /// texts (a choice of a few entries of a large list costs no copy of a text). A row outside
    /// the source raises EStringListError "List index out of bounds (i)", adding none; on a
    /// sorted list each goes to its sorted place.
    void AddRows(const TStringList& source, const std::vector<int>& rows);

    /// Switching Sorted on sorts the entries (stable: equal keys keep their order), each with
    /// its value; while on, new entries go to their sorted place. When order is given, it
    /// receives for each new position the entry's position before the sort.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value, std::vector<int>* order = nullptr);
    void Sort(std::vector<int>* order = nullptr);
    /// Makes this list the first count entries of source in the order Sort gives (all when it
    /// has fewer), sharing their texts, at a cost in proportion to source's Count(): the start
    /// of a large list's sorted order long before the sort of all of it is done. Sorted
    /// afterwards; the entries are those that sorting source puts first, with their values.
    void AssignSortedStart(const TStringList& source, int count);
    void Reserve(int n);

private:
    struct Storage;
    void Check(int i) const;
    void SortItems(std::vector<int>* order);
    int AddPieces(Storage& store, std::string_view text, size_t count, char separator,
                  TItemData first);
    void MergeSorted(const TStringList& source, std::vector<int>* order);
    void Merge(const TStringList& source, std::vector<int>* order, std::vector<int>* placed);
    void MergeInPlace(const TStringList& source, std::vector<int>* placed);
    bool HoldsStartOf(const TStringList& source) const;
    /// The entries and their texts, shared between lists that Assign copied from one another
    /// until one of them changes (copy on write): a copy of a million entries costs nothing
    /// until then, and a changed copy still shares the texts it did not change.
    Storage& Own();
    std::shared_ptr<Storage> FStore;
    bool FSorted = false;
};

} // namespace chsl::rtl
