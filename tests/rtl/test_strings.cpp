/*
 * Exercises TStringList: index errors, sorting, notifications, texts shared between lists and the
 * ways of adding many entries at once. A RecordedList is filled first and listens afterwards, so a
 * test can compare the exact notifications of one action. Where order matters, the entries carry
 * their input positions as values; these are unique, so comparing values with a stable sort also
 * shows where equal keys went. Sharing is tested by changing, clearing or destroying one list and
 * then reading another. The random parts use fixed seeds, so a failure can be repeated.
 */
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"

#include "support/PlainSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A change notification, comparable and printable.
struct Event {
    TStringsChange::Kind kind;
    // The defaults let a test write {Reset} alone; it then equals only a Reset sent with index 0
    // and count 0.
    int index = 0;
    int count = 0;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
    // Indexed by the value of the kind, so the names must stand in the order of the enumeration,
    // and a new kind needs a name here.
    static const char* const kNames[] = {"Inserted", "Removed", "Changed", "Reset"};
    return os << kNames[e.kind] << "(" << e.index << ", " << e.count << ")";
}

// A list filled with texts, recording the notifications it sends after that.
struct RecordedList {
    // Filling and sorting come before the listener is set; the other way round, every test would
    // find these notifications at the start of events.
    explicit RecordedList(const std::vector<AnsiString>& texts, bool sorted = false) {
        list.SetTexts(texts);
        list.SetSorted(sorted);
        // The listener keeps a pointer to this record, so the record must stay where it was built
        // for as long as its list can send notifications.
        list.SetOnChange([this](const TStringsChange& c) {
            events.push_back({c.kind, c.index, c.count});
        });
    }
    TStringList list;
    std::vector<Event> events;
};

// Mixed capitals make the case rule visible: by plain bytes BMW would come before Bentley and VW
// before Volvo. Audi and Audi TT show a text beside its own beginning.
const std::vector<AnsiString> kCars = {"BMW",      "Audi",    "Mercedes",    "Volvo",   "Renault",
                                       "Chrysler", "Ferrari", "Lamborghini", "Porsche", "VW",
                                       "Peugoet",  "Opel",    "Rolls Royce", "Bentley", "Wiesmann",
                                       "TVR",      "Audi TT"};

std::vector<TItemData> DataOf(const TStrings& list) {
    std::vector<TItemData> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Data(i));
    return out;
}

struct IndexCase {
    const char* accessor;
    int count; // list size that makes index 5 the first one out of range
    // Receives the list and the bad index; the accessor's result is dropped, as only the exception
    // matters.
    std::function<void(TStringList&, int)> call;
};

TEST(TStringList, EveryAccessorRefusesAnIndexOutOfRange) {
    TObject object;
    // Insertion may also go one past the end, so those rows use a list of 4, where 4 is still
    // allowed and 5 is the first index refused. The other rows use 5 entries, where 4 is the last
    // valid index.
    const IndexCase cases[] = {
        {"Strings", 5, [](TStringList& l, int i) { l.Strings(i); }},
        {"Data", 5, [](TStringList& l, int i) { l.Data(i); }},
        {"Objects", 5, [](TStringList& l, int i) { l.Objects(i); }},
        {"SetStrings", 5, [](TStringList& l, int i) { l.SetStrings(i, "x"); }},
        {"SetData", 5, [](TStringList& l, int i) { l.SetData(i, 1); }},
        {"SetObjects", 5, [&](TStringList& l, int i) { l.SetObjects(i, &object); }},
        {"Delete", 5, [](TStringList& l, int i) { l.Delete(i); }},
        {"Insert (one past the end is allowed)", 4,
         [](TStringList& l, int i) { l.Insert(i, "x"); }},
        {"InsertData", 4, [](TStringList& l, int i) { l.InsertData(i, "x", 1); }},
        {"InsertObject", 4, [&](TStringList& l, int i) { l.InsertObject(i, "x", &object); }},
    };
    for (const auto& c : cases) {
        for (int index : {5, -1}) {
            SCOPED_TRACE(::testing::Message() << c.accessor << " at " << index);
            RecordedList r(std::vector<AnsiString>(static_cast<size_t>(c.count), "a"));
            try {
                c.call(r.list, index);
                // Reached only if the call returned; ADD_FAILURE records this and lets the loop go
                // on to the other indexes and accessors.
                ADD_FAILURE() << "no exception";
            } catch (const EStringListError& e) {
                EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(index) + ")");
            }
            // The refusal has to come before any change: the count is as it was and no listener
            // heard anything.
            EXPECT_EQ(r.list.Count(), c.count);
            EXPECT_TRUE(r.events.empty());
        }
    }
}

TEST(TStringList, AssignCopiesStringsWithWholeValues) {
    TObject object;
    // TItemData is signed, so this value has only its highest and lowest bits set; a copy that
    // went through a narrower integer would lose the highest.
    const TItemData extreme = std::numeric_limits<TItemData>::min() + 1; // every bit matters
    TStringList source;
    source.AddObject("object", &object);
    source.AddData("extreme", extreme);
    source.AddData("", -1);
    RecordedList target({"old", "entries", "go"});

    target.list.Assign(source);

    EXPECT_EQ(target.list.Texts(), (std::vector<AnsiString>{"object", "extreme", ""}));
    EXPECT_EQ(DataOf(target.list), (std::vector<TItemData>{ObjectToData(&object), extreme, -1}));
    EXPECT_EQ(target.list.Objects(0), &object);
    // Replacing three entries by three others is announced as one Reset, not as removals and
    // insertions.
    EXPECT_EQ(target.events, (std::vector<Event>{{TStringsChange::Reset}}));
}

TEST(TStringList, AssignIntoSortedListSortsTheCopy) {
    TStringList source;
    source.SetTexts({"c", "a", "b"});
    TStringList target;
    // Being sorted belongs to the target and survives Assign: the copy is put in order, while the
    // source keeps c, a, b.
    target.SetSorted(true);
    target.Assign(source);
    EXPECT_EQ(target.Texts(), (std::vector<AnsiString>{"a", "b", "c"}));
    EXPECT_EQ(source.Texts(), (std::vector<AnsiString>{"c", "a", "b"}));
}

TEST(TStringList, SortedOrdersTheCarsAlphabeticallyWithTheirValues) {
    TStringList list;
    // The value is the position in kCars, so after the sort it leads back to the original text and
    // shows that text and value moved together.
    for (size_t i = 0; i < kCars.size(); ++i)
        list.AddData(kCars[i], static_cast<TItemData>(i));
    list.SetSorted(true);
    const std::vector<AnsiString> expected = {
        "Audi",        "Audi TT",  "Bentley", "BMW",     "Chrysler", "Ferrari",
        "Lamborghini", "Mercedes", "Opel",    "Peugoet", "Porsche",  "Renault",
        "Rolls Royce", "TVR",      "Volvo",   "VW",      "Wiesmann"};
    ASSERT_EQ(list.Texts(), expected);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(kCars[static_cast<size_t>(list.Data(i))], list.Strings(i));
}

TEST(TStringList, SortKeepsTheOrderOfEqualKeys) {
    TStringList list;
    const char* const texts[] = {"b", "A", "a", "B", "A", "a"};
    for (int i = 0; i < 6; ++i)
        list.AddData(texts[i], i);
    list.SetSorted(true);
    // Ignoring case, the texts with key a were added at 1, 2, 4 and 5 and those with key b at 0
    // and 3; each group keeps that order.
    EXPECT_EQ(DataOf(list), (std::vector<TItemData>{1, 2, 4, 5, 0, 3}));
}

std::vector<std::pair<AnsiString, TItemData>> Entries(const TStringList& list) {
    std::vector<std::pair<AnsiString, TItemData>> out;
    for (int i = 0; i < list.Count(); ++i)
        out.emplace_back(list.Strings(i), list.Data(i));
    return out;
}

// The reference order: a stable comparison sort by CompareTextCI, as (text, value) pairs.
std::vector<std::pair<AnsiString, TItemData>> StableSorted(const TStringList& list) {
    // Works on a copy of the entries in their present order, so it must be called before the list
    // itself is sorted: afterwards the input order of equal keys can no longer be seen.
    auto out = Entries(list);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        // Compares the texts only; with the values included, no two entries would tie and the
        // stability of the sort would go unchecked.
        return CompareTextCI(a.first, b.first) < 0;
    });
    return out;
}

TEST(TStringList, SortAgreesWithAStableComparisonSort) {
    // Beginnings of 16 and 40 bytes put the first difference just after one or more whole 16-byte
    // groups.
    const AnsiString p16(16, 'p'), p40 = AnsiString(39, 'q') + "Q";
    const std::vector<std::vector<AnsiString>> tables = {
        // texts that tie on their first 16 or 32 bytes and differ after them, or only in case
        {p16 + "b", p16 + "A", p16, p16 + "a", p40 + "z", p40 + "Z", p40, p16 + "B", ""},
        // NUL bytes against the end of a text, inside and on the edge of a 16-byte group
        {AnsiString("ab\0", 3), "ab", AnsiString("ab\0\0", 4), AnsiString("ab\0c", 4),
         AnsiString(15, 'x') + AnsiString(1, '\0'), AnsiString(15, 'x'),
         AnsiString(16, 'x') + AnsiString(1, '\0'), AnsiString(16, 'x')},
        // bytes above 127 stay bytes: after every ASCII letter
        {"\xc3\xa9t\xc3\xa9", "zebra", "\xff", "Zebra", "\x80"},
    };
    for (size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(t);
        TStringList list;
        for (size_t i = 0; i < tables[t].size(); ++i)
            list.AddData(tables[t][i], TItemData(i));
        const auto expected = StableSorted(list);
        list.SetSorted(true);
        EXPECT_EQ(Entries(list), expected);
    }

    // Many texts over a small alphabet with long shared prefixes: most tie, many are equal.
    std::mt19937 rng(7);
    TStringList list;
    for (int i = 0; i < 20000; ++i) {
        // Gives beginnings of 0, 9, 18 or 27 times k, followed by 0 to 5 further bytes, one of
        // which can be NUL.
        AnsiString s(static_cast<size_t>(rng() % 4) * 9, 'k');
        for (int k = static_cast<int>(rng() % 6); k > 0; --k)
            s += "aAb\0"[rng() % 4];
        list.AddData(s, i);
    }
    const auto expected = StableSorted(list);
    TStringList copy;
    // The copy is sorted and the list stays as it was, since order refers to places in the
    // unsorted list.
    copy.Assign(list);
    std::vector<int> order;
    copy.SetSorted(true, &order);
    ASSERT_EQ(Entries(copy), expected);
    // The size is checked first because the loop runs over order and uses it to index both lists.
    ASSERT_EQ(order.size(), size_t(list.Count()));
    // order[i] is the old index of the entry now at i; the values are the input positions, so
    // equal values prove that it names the right one.
    for (size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(list.Data(order[i]), copy.Data(static_cast<int>(i))) << "order at " << i;
}

TEST(TStringList, SortedAddPutsTheEntryInItsPlace) {
    struct Case {
        const char* what;
        AnsiString text;
        int index;
    };
    const Case cases[] = {
        {"before all", "a", 0},
        {"between two", "c", 1},
        {"after all", "g", 3},
        {"after an equal key, case ignored", "D", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sorts to b, d, f. "D" equals d when case is ignored and goes behind it, to index 2, just
        // as a stable sort would place a later entry.
        RecordedList r({"f", "b", "d"}, true);
        EXPECT_EQ(r.list.Add(c.text), c.index);
        EXPECT_EQ(r.list.Strings(c.index), c.text);
        EXPECT_EQ(r.events, (std::vector<Event>{{TStringsChange::Inserted, c.index, 1}}));
    }
}

TEST(TStringList, SortedListRefusesWritesThatWouldBreakTheOrder) {
    RecordedList r({"a", "b"}, true);
    // Both calls would put z before b. They raise an error instead of moving the entry to a
    // fitting place, and leave texts and events untouched.
    EXPECT_THROW(r.list.Insert(0, "z"), EStringListError);
    EXPECT_THROW(r.list.SetStrings(0, "z"), EStringListError);
    EXPECT_EQ(r.list.Texts(), (std::vector<AnsiString>{"a", "b"}));
    EXPECT_TRUE(r.events.empty());
}

TEST(TStringList, KeepsNulBytesThroughAddSortAndAssign) {
    // The lengths are given because a construction from the bare literal would stop at the NUL and
    // yield "a".
    const AnsiString withNulB("a\0b", 3), withNulA("a\0a", 3);
    TStringList list;
    list.Add(withNulB);
    list.Add("a");
    list.Add(withNulA);
    list.SetSorted(true);
    TStringList copy;
    copy.Assign(list);
    // A text that ends sorts before one that goes on with a NUL, and bytes after the NUL still
    // count, so the order is a, a\0a, a\0b.
    EXPECT_EQ(copy.Texts(), (std::vector<AnsiString>{"a", withNulA, withNulB}));
    // A comparison that stopped at the NUL would take all three texts for "a" and could return
    // another index.
    EXPECT_EQ(copy.IndexOf(withNulB), 2);
}

TEST(TStringList, AnnouncesEachChangeAndOneResetPerUpdateBlock) {
    struct Case {
        const char* what;
        std::function<void(TStringList&)> action;
        std::vector<Event> expected;
    };
    TStringList other;
    other.SetTexts({"x"});
    // The list always starts as a, b, c, so Add reports index 3. In the last rows the changes
    // between BeginUpdate and EndUpdate are gathered into a single Reset.
    const Case cases[] = {
        {"Add", [](TStringList& l) { l.Add("d"); }, {{TStringsChange::Inserted, 3, 1}}},
        {"Insert", [](TStringList& l) { l.Insert(0, "d"); }, {{TStringsChange::Inserted, 0, 1}}},
        {"Delete", [](TStringList& l) { l.Delete(1); }, {{TStringsChange::Removed, 1, 1}}},
        {"SetStrings",
         [](TStringList& l) { l.SetStrings(2, "d"); },
         {{TStringsChange::Changed, 2, 1}}},
        {"Clear", [](TStringList& l) { l.Clear(); }, {{TStringsChange::Reset}}},
        {"Sorted on", [](TStringList& l) { l.SetSorted(true); }, {{TStringsChange::Reset}}},
        {"Assign", [&](TStringList& l) { l.Assign(other); }, {{TStringsChange::Reset}}},
        {"Assign into a sorted list",
         [&](TStringList& l) {
             // Switching the order on sends the first Reset; Assign then copies and sorts but
             // sends only one more.
             l.SetSorted(true);
             l.Assign(other);
         },
         {{TStringsChange::Reset}, {TStringsChange::Reset}}},
        {"SetTexts on a sorted list",
         [](TStringList& l) {
             l.SetSorted(true);
             l.SetTexts({"z", "y"});
         },
         {{TStringsChange::Reset}, {TStringsChange::Reset}}},
        {"update block",
         [](TStringList& l) {
             l.BeginUpdate();
             l.Add("d");
             l.Delete(0);
             l.SetStrings(0, "e");
             l.EndUpdate();
         },
         {{TStringsChange::Reset}}},
        {"nested blocks announce at the outer end only",
         [](TStringList& l) {
             l.BeginUpdate();
             l.BeginUpdate();
             l.Add("d");
             // The inner end leaves one block open, so nothing is sent yet, and "e" still belongs
             // to the same announcement.
             l.EndUpdate();
             l.Add("e");
             l.EndUpdate();
         },
         {{TStringsChange::Reset}}},
        {"update block without change",
         [](TStringList& l) {
             // A block counts only if something changed inside it; a Reset here would make
             // listeners rebuild for nothing.
             l.BeginUpdate();
             l.EndUpdate();
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedList r({"a", "b", "c"});
        c.action(r.list);
        EXPECT_EQ(r.events, c.expected);
    }
}

TEST(TStringList, AssignedCopiesChangeIndependently) {
    TStringList a;
    a.SetTexts({"one", "two", "three"});
    TStringList b;
    b.Assign(a);
    // Points into the texts of a while b shares them. The writes to b must not move or overwrite
    // those bytes, and the view is read before a itself changes.
    const std::string_view kept = a.StringView(1);
    b.SetStrings(1, "deux");
    b.AddData("four", 4);
    EXPECT_EQ(kept, "two") << "a view into a list stays valid while that list is unchanged";
    a.Delete(0);
    EXPECT_EQ(a.Texts(), (std::vector<AnsiString>{"two", "three"}));
    EXPECT_EQ(b.Texts(), (std::vector<AnsiString>{"one", "deux", "three", "four"}));
    TStringList c;
    c.Assign(b);
    // b is already a changed copy of a, so this also covers sharing at second hand: sorting c must
    // not reorder b.
    c.SetSorted(true); // sorting a shared list leaves the other one as it was
    EXPECT_EQ(c.Texts(), (std::vector<AnsiString>{"deux", "four", "one", "three"}));
    EXPECT_EQ(b.Texts(), (std::vector<AnsiString>{"one", "deux", "three", "four"}));
}

TEST(TStringList, AddSeparatedAddsEachPieceWithItsPosition) {
    struct Case {
        const char* what;
        AnsiString text;
        char separator;
        std::vector<AnsiString> expected;
    };
    // A separator ends a piece and does not begin a new one: "one\ntwo\n" gives two pieces, and
    // "\n\na\n\n" gives four, with a single empty one after a.
    const Case cases[] = {
        {"lines", "one\ntwo\n", '\n', {"one", "two"}},
        {"a last piece without separator", "one\ntwo", '\n', {"one", "two"}},
        {"empty pieces in between", "\n\na\n\n", '\n', {"", "", "a", ""}},
        {"an empty text", "", '\n', {}},
        {"NUL-separated, CR kept", AnsiString("a\r\0b\0", 5), '\0', {"a\r", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedList r({"first"});
        // The result is the number of pieces; the pieces get the values 10, 11 and so on. Behind
        // "first" at index 0, entry i therefore holds 9 + i.
        EXPECT_EQ(r.list.AddSeparated(c.text, c.separator, 10), int(c.expected.size()));
        std::vector<AnsiString> texts{"first"};
        texts.insert(texts.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(r.list.Texts(), texts);
        for (int i = 1; i < r.list.Count(); ++i)
            EXPECT_EQ(r.list.Data(i), 9 + i);
        // All the pieces are announced as one insertion at index 1; an empty text adds none and
        // sends nothing.
        const std::vector<Event> announced{{TStringsChange::Inserted, 1, int(c.expected.size())}};
        EXPECT_EQ(r.events, c.expected.empty() ? std::vector<Event>{} : announced);
    }

    // Pieces of every length around the eight-byte steps of the count, the separator
    // anywhere in a step, next to bytes that differ from it in one bit or in the top bit.
    std::mt19937 rng(3);
    // The separator | is 0x7c: } differs from it in the lowest bit, l in the bit 0x10 and \xfc in
    // the top bit, so a search that tests several bytes at once could confuse them.
    const char alphabet[] = {'a', '}', 'l', '\xfc', '\xff', '\0'};
    AnsiString text;
    // Each piece repeats one byte 0 to 19 times and ends with the separator; empty pieces occur
    // too and must be kept.
    for (int i = 0; i < 3000; ++i)
        text += AnsiString(rng() % 20, alphabet[rng() % 6]) + "|";
    TStringList list;
    list.AddSeparated(text, '|', 0);
    // The expected pieces come from a separate splitter that gets the same text.
    EXPECT_EQ(list.Texts(), PlainSplit(text, '|'));

    RecordedList sorted({"m"}, true); // a sorted list puts them in their places
    sorted.list.AddSeparated("z\na\nM", '\n', 1);
    EXPECT_EQ(sorted.list.Texts(), (std::vector<AnsiString>{"a", "m", "M", "z"}));
    // m had the value 0, while z, a and M get 1, 2 and 3. M equals m when case is ignored and,
    // coming later, stands after it.
    EXPECT_EQ(DataOf(sorted.list), (std::vector<TItemData>{2, 0, 3, 1}));
    EXPECT_EQ(sorted.events, (std::vector<Event>{{TStringsChange::Reset}}));
}

TEST(TStringList, AnAdoptedBlockLivesAsLongAsAnEntryUsesIt) {
    int freed = 0;
    // Only the first 5 bytes are text; the view passed below ends after z, so the three zero bytes
    // must not show up in a piece.
    auto* bytes = new char[8]{'x', '\n', 'y', '\n', 'z', 0, 0, 0};
    // The deleter counts its calls, which shows both that the block is kept while needed and that
    // it is freed exactly once.
    std::shared_ptr<const char[]> block(bytes, [&freed](const char* p) {
        delete[] p;
        ++freed;
    });
    auto list = std::make_unique<TStringList>();
    // The list takes over the last shared_ptr the test holds. The view is made from the raw
    // pointer, so it does not matter whether the move happens before or after it.
    list->AddSeparated(std::move(block), std::string_view(bytes, 5), '\n', 0);
    TStringList copy;
    copy.Assign(*list);
    // Destroys the first owner; the copy uses the same bytes, so they must still be there.
    list.reset();
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(copy.Texts(), (std::vector<AnsiString>{"x", "y", "z"}));
    // Now no entry uses the block, and it goes at once, not only when the copy is destroyed.
    copy.Clear();
    EXPECT_EQ(freed, 1);
}

TEST(TStringList, CopiesThatShareTextsGrowApartWithoutTouchingEachOther) {
    TStringList a;
    a.SetTexts({"one", "two"});
    TStringList b;
    b.Assign(a);
    // Both lists now append behind the same two texts. If they wrote into the same room, "from a"
    // and "from b" would overwrite each other.
    a.Add("from a"); // both copies append after the texts they share
    b.Add("from b");
    b.SetStrings(0, "uno");
    a.Add("again a");
    EXPECT_EQ(a.Texts(), (std::vector<AnsiString>{"one", "two", "from a", "again a"}));
    EXPECT_EQ(b.Texts(), (std::vector<AnsiString>{"uno", "two", "from b"}));
}

// Replaced and deleted texts leave room that is taken back now and then; whatever happens
// to a list, its own texts and those of a copy sharing them read back unchanged.
TEST(TStringList, TextsSurviveLongRunsOfReplacementsAndDeletions) {
    std::mt19937 rng(11);
    TStringList list;
    // A plain vector goes through the same steps and says what the list should hold.
    std::vector<AnsiString> model;
    for (int i = 0; i < 200; ++i) {
        model.push_back("item " + std::to_string(i));
        list.Add(model.back());
    }
    // Taken before the long run, so it shares texts that the list then replaces or deletes one
    // after the other.
    TStringList snapshot;
    snapshot.Assign(list);
    const std::vector<AnsiString> before = model;
    for (int step = 0; step < 20000; ++step) {
        // A deletion is always followed by an addition, so the model keeps 200 entries and the
        // modulus is never 0.
        const int i = static_cast<int>(rng() % model.size());
        // Lengths from 0 to 299 bytes, so new texts are often longer or shorter than those they
        // replace, and some are empty.
        const AnsiString text(rng() % 300, static_cast<char>('a' + step % 26));
        if (step % 3 == 0) {
            list.Delete(i);
            model.erase(model.begin() + i);
            list.Add(text);
            model.push_back(text);
        } else {
            list.SetStrings(i, text);
            model[static_cast<size_t>(i)] = text;
        }
    }
    // The argument points into the storage the call may rearrange, so the text has to be read
    // before its bytes can move.
    list.SetStrings(0, list.StringView(1)); // a text of the list itself
    model[0] = model[1];
    EXPECT_EQ(list.Texts(), model);
    EXPECT_EQ(snapshot.Texts(), before);
}

} // namespace

namespace {

// A batch as a reader makes it: texts with their input positions as values.
std::unique_ptr<TStringList> Batch(const std::vector<AnsiString>& texts, TItemData first) {
    auto batch = std::make_unique<TStringList>();
    // The values count up from first, so batches built one after the other can number one long
    // input without gaps.
    for (const AnsiString& t : texts)
        batch->AddData(t, first++);
    return batch;
}

TEST(TStringList, AddStringsAppendsABatchAsOneInsertionSharingItsTexts) {
    RecordedList r({"one", "two"});
    const auto batch = Batch({"three", "four"}, 2);
    // The address of the text inside the batch; finding the same address in the list is the proof
    // that no bytes were copied.
    const char* text = batch->StringView(0).data();
    r.list.AddStrings(*batch);
    EXPECT_EQ(r.list.Texts(), (std::vector<AnsiString>{"one", "two", "three", "four"}));
    // The entries set up by SetTexts have the value 0, while those of the batch bring their own 2
    // and 3.
    EXPECT_EQ(DataOf(r.list), (std::vector<TItemData>{0, 0, 2, 3}));
    EXPECT_EQ(r.events, (std::vector<Event>{{TStringsChange::Inserted, 2, 2}}));
    EXPECT_EQ(r.list.StringView(2).data(), text); // shared, not copied
    batch->Clear();                               // the texts outlive the batch
    EXPECT_EQ(r.list.Strings(3), "four");
}

TEST(TStringList, AddStringsOfAnEmptyListAnnouncesNothing) {
    RecordedList r({"one"});
    // The temporary list lives until the call ends; an insertion of 0 entries would be noise for
    // listeners, so none is expected.
    r.list.AddStrings(TStringList());
    EXPECT_TRUE(r.events.empty());
}

struct MergeCase {
    const char* name;
    // Whether the batch is itself sorted before it is added. The result must be the same, as
    // sorting keeps equal keys in input order.
    bool batchSorted;
};
[[maybe_unused]] void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}
class SortedAddStrings : public ::testing::TestWithParam<MergeCase> {};

// Merged in batches, the list is the stable sort of everything in input order, and the order
// tells where every entry came from.
TEST_P(SortedAddStrings, MergesAsOneStableSortOfTheWholeInput) {
    const std::vector<AnsiString> input = {"b", "A", "c", "a", "B", "b", "a", "C", "d", "A"};
    TStringList list;
    list.SetSorted(true);
    TItemData at = 0;
    std::vector<int> order;
    // Ten entries in steps of 3 make batches of 3, 3, 3 and 1; std::min keeps the last one inside
    // the input.
    for (size_t start = 0; start < input.size(); start += 3) {
        std::vector<AnsiString> part(input.begin() + static_cast<long>(start),
                                     input.begin() +
                                         static_cast<long>(std::min(start + 3, input.size())));
        const auto batch = Batch(part, at);
        batch->SetSorted(GetParam().batchSorted);
        // Has to be read before the merge: it is what the indexes in order below had refer to.
        const std::vector<TItemData> before = DataOf(list);
        list.AddStrings(*batch, &order);
        ASSERT_EQ(order.size(), static_cast<size_t>(list.Count()));
        for (size_t k = 0; k < order.size(); ++k) { // each new place names where it was
            const int was = order[k];
            const int had = static_cast<int>(before.size());
            // An index below had names an entry that was in the list before. From had on it names
            // entry was - had of the batch, in the order the batch has now, sorted or not.
            const TItemData expected =
                was < had ? before[static_cast<size_t>(was)] : batch->Data(was - had);
            ASSERT_EQ(list.Data(static_cast<int>(k)), expected) << "at " << k;
        }
        at += static_cast<TItemData>(part.size());
    }
    // Values as well as texts are compared with one sort of the whole input, so equal keys from
    // different batches must also stand in input order.
    const auto whole = Batch(input, 0);
    whole->SetSorted(true);
    EXPECT_EQ(list.Texts(), whole->Texts());
    EXPECT_EQ(DataOf(list), DataOf(*whole));
}

INSTANTIATE_TEST_SUITE_P(Table, SortedAddStrings,
                         ::testing::Values(MergeCase{"UnsortedBatches", false},
                                           MergeCase{"SortedBatches", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Appending a range of a batch: the list as it was before, then which range.
struct RangeCase {
    const char* name;
    // Prepares the list and also receives the batch, so a case can begin with entries that already
    // come from it.
    std::function<void(TStringList& list, const TStringList& batch)> start;
    // Switched on after start has run, so the entries start added are sorted as well.
    bool sorted;
    int first, count;
    std::vector<AnsiString> texts;
    std::vector<TItemData> data;
    std::vector<Event> events;
};
[[maybe_unused]] void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}
class AddRange : public ::testing::TestWithParam<RangeCase> {};

// The batch stays as it was, also when the list changes afterwards (the two may share).
TEST_P(AddRange, AppendsTheRangeWithItsValues) {
    const RangeCase& c = GetParam();
    const auto batch = Batch({"d", "b", "e", "a", "c"}, 0);
    RecordedList r({});
    c.start(r.list, *batch);
    r.list.SetSorted(c.sorted);
    // Drops the notifications of the preparation, so that only those of AddRange are compared.
    r.events.clear();
    r.list.AddRange(*batch, c.first, c.count);
    EXPECT_EQ(r.list.Texts(), c.texts);
    EXPECT_EQ(DataOf(r.list), c.data);
    EXPECT_EQ(r.events, c.events);
    // Writes to an entry that may share storage with the batch, before the batch is read again. A
    // sorted list refuses SetStrings, and in an empty one the index would be -1, so both are left
    // out.
    if (!c.sorted && r.list.Count() > 0) r.list.SetStrings(r.list.Count() - 1, "changed");
    EXPECT_EQ(batch->Texts(), (std::vector<AnsiString>{"d", "b", "e", "a", "c"}));
    EXPECT_EQ(DataOf(*batch), (std::vector<TItemData>{0, 1, 2, 3, 4}));
}

using TL = TStringList;
// In IntoASortedList the range from 1 takes b, e and a with the values 1, 2 and 3; merged with bb
// they give a, b, bb, e with 3, 1, 9, 2. An empty range may start at 5, right behind the last
// entry of the batch.
INSTANTIATE_TEST_SUITE_P(
    Table, AddRange,
    ::testing::Values(RangeCase{"MiddleOfTheBatch",
                                [](TL& l, const TL&) { l.AddData("x", 9); },
                                false,
                                1,
                                2,
                                {"x", "b", "e"},
                                {9, 1, 2},
                                {{TStringsChange::Inserted, 1, 2}}},
                      RangeCase{"RestAfterTheBatchsStart",
                                [](TL& l, const TL& b) { l.AddRange(b, 0, 2); },
                                false,
                                2,
                                3,
                                {"d", "b", "e", "a", "c"},
                                {0, 1, 2, 3, 4},
                                {{TStringsChange::Inserted, 2, 3}}},
                      RangeCase{"WholeBatchIntoAnEmptyList",
                                [](TL&, const TL&) {},
                                false,
                                0,
                                5,
                                {"d", "b", "e", "a", "c"},
                                {0, 1, 2, 3, 4},
                                {{TStringsChange::Inserted, 0, 5}}},
                      // As many entries as the batch's start, but others: they stay.
                      RangeCase{"RestAfterOtherEntries",
                                [](TL& l, const TL&) {
                                    l.AddData("p", 7);
                                    l.AddData("q", 8);
                                },
                                false,
                                2,
                                3,
                                {"p", "q", "e", "a", "c"},
                                {7, 8, 2, 3, 4},
                                {{TStringsChange::Inserted, 2, 3}}},
                      RangeCase{"RestAfterTheSameTextsWithOtherValues",
                                [](TL& l, const TL&) {
                                    // The texts equal the first two of the batch but the values do
                                    // not; replacing them by the batch's own start would turn 7
                                    // and 8 into 0 and 1.
                                    l.AddData("d", 7);
                                    l.AddData("b", 8);
                                },
                                false,
                                2,
                                3,
                                {"d", "b", "e", "a", "c"},
                                {7, 8, 2, 3, 4},
                                {{TStringsChange::Inserted, 2, 3}}},
                      RangeCase{"RestAfterALongerStart",
                                [](TL& l, const TL& b) { l.AddRange(b, 0, 3); },
                                false,
                                2,
                                3,
                                {"d", "b", "e", "e", "a", "c"},
                                {0, 1, 2, 2, 3, 4},
                                {{TStringsChange::Inserted, 3, 3}}},
                      RangeCase{"IntoASortedList",
                                [](TL& l, const TL&) { l.AddData("bb", 9); },
                                true,
                                1,
                                3,
                                {"a", "b", "bb", "e"},
                                {3, 1, 9, 2},
                                {{TStringsChange::Reset, 0, 0}}},
                      RangeCase{"SortedListAfterTheBatchsStart",
                                [](TL& l, const TL& b) { l.AddRange(b, 0, 2); },
                                true,
                                2,
                                3,
                                {"a", "b", "c", "d", "e"},
                                {3, 1, 4, 0, 2},
                                {{TStringsChange::Reset, 0, 0}}},
                      RangeCase{"EmptyRange",
                                [](TL& l, const TL&) { l.AddData("x", 9); },
                                false,
                                5,
                                0,
                                {"x"},
                                {9},
                                {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TStringList, AddRangeOutsideTheSourceRaisesAndAddsNothing) {
    const auto batch = Batch({"a", "b", "c"}, 0);
    // The third number is the index named in the error: a bad first names itself, also with count
    // 0, a range that runs too far names its end (1 + 3 = 4), and a negative count names the
    // count.
    for (const auto& [first, count, bad] :
         {std::tuple{-1, 1, -1}, std::tuple{4, 0, 4}, std::tuple{1, 3, 4}, std::tuple{0, -1, -1}}) {
        TStringList list;
        try {
            list.AddRange(*batch, first, count);
            ADD_FAILURE() << "no error for " << first << ", " << count;
        } catch (const EStringListError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "List index out of bounds (" + std::to_string(bad) + ")");
        }
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST(TStringList, AddStringsOfItselfDoublesIt) {
    const auto list = Batch({"x", "y"}, 0);
    // The source grows while it is being read, so the number of entries to add has to be fixed
    // beforehand.
    list->AddStrings(*list);
    EXPECT_EQ(list->Texts(), (std::vector<AnsiString>{"x", "y", "x", "y"}));
}

} // namespace

namespace {

// Batches of every size, small into large and large into small, with many equal keys: the
// runs that the merge gallops over end exactly where a stable sort puts them.
TEST(TStringList, MergedRandomBatchesEqualOneStableSort) {
    std::mt19937 random(7);
    // One letter repeated 1 to 3 times gives at most 15 spellings and 9 keys without case, so
    // 20000 entries form long runs of equal keys.
    std::vector<AnsiString> input;
    for (int k = 0; k < 20000; ++k)
        input.push_back(std::string(1 + random() % 3, static_cast<char>("aAbBc"[random() % 5])));
    TStringList list;
    list.SetSorted(true);
    // The sizes must add up to the 20000 entries of the input; the assertion after the loop
    // catches a changed number.
    const size_t sizes[] = {1, 5000, 3, 2, 700, 1, 9000, 40, 2000, 3253};
    size_t at = 0;
    for (const size_t size : sizes) {
        std::vector<AnsiString> part(input.begin() + static_cast<long>(at),
                                     input.begin() + static_cast<long>(at + size));
        // The batch is a temporary that dies at the end of this statement; the list goes on using
        // the texts without it.
        list.AddStrings(*Batch(part, static_cast<TItemData>(at)));
        at += size;
    }
    ASSERT_EQ(at, input.size());
    const auto whole = Batch(input, 0);
    whole->SetSorted(true);
    // Only the values are compared: each is a unique input position, so the same sequence of
    // values means the same entries in the same order.
    EXPECT_EQ(DataOf(list), DataOf(*whole));
}

} // namespace

namespace {

// Merged in where it lies: each case is the list, the batch, and where the batch's entries go.
struct PlacedCase {
    const char* name;
    std::vector<AnsiString> had, added;
    bool batchSorted;
    std::vector<AnsiString> texts;
    // The places of the added entries in the merged list, ascending, not in the order of the
    // batch: e, a, c among b, d, f gives 0, 2, 4.
    std::vector<int> placed;
};
[[maybe_unused]] void PrintTo(const PlacedCase& c, std::ostream* os) {
    *os << c.name;
}
class AddPlaced : public ::testing::TestWithParam<PlacedCase> {};

// The list is the stable merge, the values travel with their texts, placed names the new
// entries' places, and a copy that shared the entries before keeps them unchanged.
TEST_P(AddPlaced, MergesWhereTheEntriesLieAndNamesTheirPlaces) {
    const PlacedCase& c = GetParam();
    TStringList list;
    list.SetSorted(true);
    list.AddStrings(*Batch(c.had, 0));
    TStringList copy;
    copy.Assign(list); // shares the entries: the merge must not write into them
    const std::vector<AnsiString> copyTexts = copy.Texts();
    const std::vector<TItemData> copyData = DataOf(copy);
    // Runs the merge once on entries shared with list and copy and once on entries of its own;
    // texts and places must come out the same.
    for (const bool shared : {true, false}) {
        TStringList target;
        target.SetSorted(true);
        target.Assign(list);
        if (!shared) target.Reserve(1); // its own entries, merged in place
        // Values from 100 up mark the new entries, as those in the list before count from 0.
        const auto batch = Batch(c.added, 100);
        batch->SetSorted(c.batchSorted);
        std::vector<int> placed = {42}; // replaced, not appended to
        target.AddPlaced(*batch, placed);
        EXPECT_EQ(target.Texts(), c.texts) << (shared ? "shared" : "own");
        EXPECT_EQ(placed, c.placed) << (shared ? "shared" : "own");
        for (const int at : placed) // each new place holds one of the batch's entries
            EXPECT_GE(target.Data(at), 100) << at;
        EXPECT_EQ(static_cast<int>(placed.size()), batch->Count());
    }
    // Neither the copy nor the list the targets were assigned from may have changed through either
    // merge.
    EXPECT_EQ(copy.Texts(), copyTexts);
    EXPECT_EQ(DataOf(copy), copyData);
    EXPECT_EQ(list.Texts(), copyTexts);
}

// With A, b, B in the list and a, b, c added, each new entry goes behind all equal keys: A, a, b,
// B, b, c, which puts the new ones at 1, 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Table, AddPlaced,
    ::testing::Values(
        PlacedCase{"BetweenTheEntries",
                   {"b", "d", "f"},
                   {"e", "a", "c"},
                   false,
                   {"a", "b", "c", "d", "e", "f"},
                   {0, 2, 4}},
        PlacedCase{"AllBefore", {"x", "y"}, {"b", "a"}, false, {"a", "b", "x", "y"}, {0, 1}},
        PlacedCase{"AllAfter", {"a", "b"}, {"y", "z"}, true, {"a", "b", "y", "z"}, {2, 3}},
        PlacedCase{"EqualKeysAfterTheEntriesThere",
                   {"A", "b", "B"},
                   {"a", "b", "c"},
                   true,
                   {"A", "a", "b", "B", "b", "c"},
                   {1, 4, 5}},
        PlacedCase{"IntoAnEmptyList", {}, {"b", "a"}, false, {"a", "b"}, {0, 1}},
        PlacedCase{"AnEmptyBatch", {"a"}, {}, false, {"a"}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// Many batches merged where the list lies, with copies taken between them: the list is one
// stable sort of the input, every copy stays as it was taken, and placed agrees with the
// values (input positions) found at its places.
TEST(TStringList, PlacedRandomBatchesEqualOneStableSortAndLeaveCopiesAlone) {
    std::mt19937 random(11);
    std::vector<AnsiString> input;
    for (int k = 0; k < 6000; ++k)
        input.push_back(std::string(1 + random() % 3, static_cast<char>("aAbBc"[random() % 5])));
    TStringList list;
    list.SetSorted(true);
    // Each copy is kept with the values the list had when it was taken, to be compared once all
    // the merges are done.
    std::vector<std::pair<std::unique_ptr<TStringList>, std::vector<TItemData>>> copies;
    size_t at = 0;
    for (const size_t size : {1, 2000, 3, 1, 700, 40, 2500, 755}) {
        const std::vector<AnsiString> part(input.begin() + static_cast<long>(at),
                                           input.begin() + static_cast<long>(at + size));
        std::vector<int> placed;
        list.AddPlaced(*Batch(part, static_cast<TItemData>(at)), placed);
        ASSERT_EQ(placed.size(), size);
        for (const int p : placed) {
            // The values are input positions, so one between at and at + size belongs to this
            // batch; anything else means that placed points at an older entry.
            const TItemData d = list.Data(p);
            ASSERT_TRUE(d >= static_cast<TItemData>(at) && d < static_cast<TItemData>(at + size));
        }
        at += size;
        // Copies are taken after the first three batches only, so the merges right after them meet
        // shared entries and the later ones run without a new copy.
        if (copies.size() < 3) {
            copies.emplace_back(std::make_unique<TStringList>(), DataOf(list));
            copies.back().first->Assign(list);
        }
    }
    ASSERT_EQ(at, input.size());
    const auto whole = Batch(input, 0);
    whole->SetSorted(true);
    EXPECT_EQ(DataOf(list), DataOf(*whole));
    for (const auto& [copy, data] : copies)
        EXPECT_EQ(DataOf(*copy), data);
}

} // namespace

namespace {

// Entries taken by row share their texts and carry their values; a row outside the source adds
// none; a sorted list puts them in their places.
TEST(TStringList, AddRowsSharesTheChosenEntriesTexts) {
    const auto source = Batch({"d", "b", "e", "a"}, 10);
    RecordedList r({"x"});
    // The rows are taken in the order given, not in that of the source: e with 12 first, then d
    // with 10.
    r.list.AddRows(*source, {2, 0});
    EXPECT_EQ(r.list.Texts(), (std::vector<AnsiString>{"x", "e", "d"}));
    EXPECT_EQ(DataOf(r.list), (std::vector<TItemData>{0, 12, 10}));
    EXPECT_EQ(r.list.StringView(1).data(), source->StringView(2).data()); // shared, not copied
    EXPECT_EQ(r.events, (std::vector<Event>{{TStringsChange::Inserted, 1, 2}}));
    source->Clear(); // the texts outlive the source
    EXPECT_EQ(r.list.Strings(2), "d");
    const auto again = Batch({"d", "b"}, 0);
    for (const int bad : {-1, 2}) {
        try {
            // Row 0 is valid and comes first, yet the count below must still be 3: a bad row has
            // to be noticed before an earlier one is added.
            r.list.AddRows(*again, {0, bad});
            ADD_FAILURE() << "no error for row " << bad;
        } catch (const EStringListError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "List index out of bounds (" + std::to_string(bad) + ")");
        }
    }
    EXPECT_EQ(r.list.Count(), 3);
    TStringList sorted;
    sorted.SetSorted(true);
    sorted.AddRows(*again, {0, 1});
    EXPECT_EQ(sorted.Texts(), (std::vector<AnsiString>{"b", "d"}));
}

} // namespace
