// The list box's columns as data: fields of items, lists of fields, the text of each column,
// the filter over chosen fields, and storing the settings in descriptions.

#include "classes/Filer.h"
#include "controls/Forms.h"

#include <gtest/gtest.h>

namespace {

// Pins down how an item's text is cut into fields and how a list box turns those fields into
// columns, filter input and stored properties. ItemField and ParseFieldList are called directly;
// the ListColumns fixture then loads five tab-separated items and reads the results back through
// the list box. Fields count from 1 but items and columns from 0, so field 3 may well be column 0.
// Settings stay on the fixture's list box for the length of a test, so later checks build on the
// setter calls before them.
struct FieldRow {
    const char* name;
    std::string_view item;
    int n;
    // A code point rather than a byte, so 0x2502 and the surrogate 0xD800 both fit.
    int delimiter;
    std::string_view field;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// struct's bytes.
[[maybe_unused]] void PrintTo(const FieldRow& r, std::ostream* os) {
    *os << r.name;
}

class ItemFields : public testing::TestWithParam<FieldRow> {};

TEST_P(ItemFields, FieldOfAnItem) {
    const FieldRow& r = GetParam();
    EXPECT_EQ(ItemField(r.item, r.n, r.delimiter), r.field);
}

// Field 0, a field past the last one and a delimiter that is no character give the same empty text
// as a truly empty field. U+2502 is the three bytes E2 94 82 in UTF-8, and the cut must take all
// three for field 3 to be "z".
INSTANTIATE_TEST_SUITE_P(
    Table, ItemFields,
    testing::Values(FieldRow{"FirstOfThree", "a\tb\tc", 1, '\t', "a"},
                    FieldRow{"Middle", "a\tb\tc", 2, '\t', "b"},
                    FieldRow{"Last", "a\tb\tc", 3, '\t', "c"},
                    FieldRow{"BeyondTheLast", "a\tb\tc", 4, '\t', ""},
                    FieldRow{"EmptyBetweenTwoTabs", "a\t\tc", 2, '\t', ""},
                    FieldRow{"WholeItemWithoutDelimiter", "abc", 1, '\t', "abc"},
                    FieldRow{"FieldZeroIsNone", "a\tb", 0, '\t', ""},
                    FieldRow{"Comma", "x,y", 2, ',', "y"},
                    FieldRow{"MultiByteDelimiter", "x\xe2\x94\x82y\xe2\x94\x82z", 3, 0x2502, "z"},
                    FieldRow{"InvalidUtf8KeptAsBytes", "\xff\t\xfe\x01", 2, '\t', "\xfe\x01"},
                    FieldRow{"NotACharacterAsDelimiter", "a\tb", 1, 0xD800, ""}),
    [](const testing::TestParamInfo<FieldRow>& i) { return std::string(i.param.name); });

TEST(FieldLists, ReadAndRefused) {
    EXPECT_EQ(ParseFieldList("2,3"), (std::vector<int>{2, 3}));
    EXPECT_EQ(ParseFieldList("1,3-5"), (std::vector<int>{1, 3, 4, 5}));
    // The order is kept, not sorted, because it decides the order of the columns.
    EXPECT_EQ(ParseFieldList("3,1"), (std::vector<int>{3, 1}));
    // An empty string is a valid list without fields, unlike the refused texts below, whose result
    // tests false.
    EXPECT_EQ(ParseFieldList(""), std::vector<int>{});
    // One bad part refuses the whole text: "2," is not read as 2, and a range may not run
    // downwards.
    for (const char* bad : {"0", "2,", ",2", "a", "3-1", "4097", "1-", " 1", "1;2", "-3"})
        EXPECT_FALSE(ParseFieldList(bad)) << bad;
}

class ListColumns : public testing::Test {
protected:
    // Item 3 has no third field and item 4 has five, which gives the missing-field and
    // rest-of-item cases their data.
    ListColumns() {
        lb.Items()->SetTexts({"1\tapple\tred", "2\tbanana\tyellow", "3\tred currant\tred",
                              "4\tshort", "5\tx\ty\tz\tw"});
    }
    // Walks all the items, not the view, so a filter does not shorten the result.
    std::vector<AnsiString> Column(int k) const {
        std::vector<AnsiString> texts;
        for (int i = 0; i < lb.Items()->Count(); ++i)
            texts.emplace_back(lb.ColumnText(i, k));
        return texts;
    }
    std::vector<int> View() const {
        std::vector<int> items;
        for (int k = 0; k < lb.ViewCount(); ++k)
            items.push_back(lb.ViewItem(k));
        return items;
    }
    // The local list is gone when this returns, so the columns checked afterwards cannot depend on
    // it.
    void Titles(const std::vector<AnsiString>& titles) {
        TStringList list;
        list.SetTexts(titles);
        lb.SetColumns(&list);
    }
    TListBox lb{nullptr};
};

TEST_F(ListColumns, OffByDefault) {
    EXPECT_FALSE(lb.Columned());
    EXPECT_EQ(lb.ColumnCount(), 0);
    EXPECT_EQ(lb.FieldDelimiter(), '\t');
    EXPECT_EQ(lb.ColumnText(0, 0), "");
}

// The last column shows the rest of an item; an item without a field shows it empty.
TEST_F(ListColumns, TitlesGiveColumnsTheLastTakesTheRest) {
    Titles({"Id", "Name"});
    EXPECT_TRUE(lb.Columned());
    EXPECT_EQ(lb.ColumnCount(), 2);
    EXPECT_EQ(Column(0), (std::vector<AnsiString>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Column(1), (std::vector<AnsiString>{"apple\tred", "banana\tyellow",
                                                  "red currant\tred", "short", "x\ty\tz\tw"}));
    // A third title ends the second column at field 2. Item 4, "x\ty\tz\tw" after its number, now
    // shows "x" there and "y\tz\tw" in the last column.
    Titles({"Id", "Name", "Colour"});
    EXPECT_EQ(Column(2), (std::vector<AnsiString>{"red", "yellow", "red", "", "y\tz\tw"}));
    EXPECT_EQ(lb.ColumnText(0, 3), "") << "no such column";
    EXPECT_EQ(lb.ColumnText(9, 0), "") << "no such item";
}

TEST_F(ListColumns, ShownFieldsChooseOneColumnEach) {
    Titles({"Colour", "Id", "unused"});
    // Shown fields set the number of columns, so the third title has no column. Each column holds
    // exactly one field, the last too: item 4 gives "y", not "y\tz\tw".
    lb.SetShownFields("3,1");
    EXPECT_EQ(lb.ColumnCount(), 2);
    EXPECT_EQ(Column(0), (std::vector<AnsiString>{"red", "yellow", "red", "", "y"}));
    EXPECT_EQ(Column(1), (std::vector<AnsiString>{"1", "2", "3", "4", "5"}));
    lb.SetShownFields("0");
    EXPECT_EQ(lb.ShownFields(), "3,1") << "not a list: ignored";
    lb.SetColumns(nullptr);
    lb.Columns()->Clear();
    lb.SetShownFields("2");
    EXPECT_TRUE(lb.Columned()) << "shown fields without titles";
    EXPECT_EQ(Column(0), (std::vector<AnsiString>{"apple", "banana", "red currant", "short", "x"}));
}

TEST_F(ListColumns, DelimiterSplitsAndRefusesNonCharacters) {
    lb.Items()->SetTexts({"a,b;c", "d;e,f"});
    Titles({"A", "B"});
    lb.SetFieldDelimiter(';');
    EXPECT_EQ(Column(0), (std::vector<AnsiString>{"a,b", "d"}));
    // Zero, a negative number, a surrogate and a value above 0x10FFFF are refused, and the
    // delimiter set before stays.
    for (int bad : {0, -1, 0xD800, 0x110000})
        lb.SetFieldDelimiter(bad);
    EXPECT_EQ(lb.FieldDelimiter(), ';');
}

// The filter looks at the chosen fields only; its view and results name whole items.
TEST_F(ListColumns, MatchFieldsNarrowWhatTheFilterLooksAt) {
    lb.SetFilter("red");
    EXPECT_EQ(View(), (std::vector<int>{0, 2})) << "the whole items";
    lb.SetMatchFields("2");
    EXPECT_EQ(View(), (std::vector<int>{2})) << "red currant";
    lb.SetMatchFields("3");
    EXPECT_EQ(View(), (std::vector<int>{0, 2}));
    lb.SetFilter("1");
    EXPECT_EQ(View(), std::vector<int>{}) << "field 1 is not looked at";
    lb.SetMatchFields("1,3"); // not consecutive: no word across fields 1 and 3
    EXPECT_EQ(View(), (std::vector<int>{0}));
    // Fields 1 and 3 of item 0 are "1" and "red"; joined without a gap they would match here.
    lb.SetFilter("1red");
    EXPECT_EQ(View(), std::vector<int>{});
    lb.SetMatchFields("2-3");
    lb.SetFilter("currant red");
    EXPECT_EQ(View(), (std::vector<int>{2}));
    lb.SetFilter("z");
    EXPECT_EQ(View(), std::vector<int>{}) << "field 4 of item 5 is not looked at";
    // An empty list means the whole item again, so the "z" in field 4 is found.
    lb.SetMatchFields("");
    EXPECT_EQ(View(), (std::vector<int>{4}));
}

// The matched parts come back in the item's bytes, also from fields joined for the filter.
TEST_F(ListColumns, MatchedPartsOfFieldsAreSpansOfTheItem) {
    lb.SetMatchFields("2");
    lb.SetFilter("cur");
    // Spans are half-open byte offsets: "3", the tab and "red " take bytes 0 to 5, so "cur" is 6
    // to 9.
    EXPECT_EQ(lb.FilterSpans(2), (std::vector<TMatchSpan>{{6, 9}})) << "3\tred currant\tred";
    lb.SetMatchFields("1,3");
    lb.SetFilter("red 3");
    // Spans come in item order, not in the order of the typed words. The "red" of field 2 at byte
    // 2 is left out, since only fields 1 and 3 are looked at.
    EXPECT_EQ(lb.FilterSpans(2), (std::vector<TMatchSpan>{{0, 1}, {14, 17}}));
    EXPECT_EQ(lb.FilterSpans(0), std::vector<TMatchSpan>{}) << "not shown";
}

// Items added while the filter looks at some fields are judged by those fields.
TEST_F(ListColumns, ItemsAddedWhileFilteredFollowTheMatchFields) {
    lb.SetMatchFields("2");
    lb.SetFilter("red");
    lb.Items()->Add("6\tred wine\twhite");
    // Its "red" stands in field 3 only, so item 6 stays hidden while item 5 appears.
    lb.Items()->Add("7\twhite\tred");
    EXPECT_EQ(View(), (std::vector<int>{2, 5}));
    lb.SetFilter("currant");
    EXPECT_EQ(View(), (std::vector<int>{2}));
    lb.SetFieldDelimiter(' '); // field 2 of "3\tred currant\tred" is now "currant\tred"
    EXPECT_EQ(View(), (std::vector<int>{2}));
    lb.SetFilter("wine");
    EXPECT_EQ(View(), (std::vector<int>{5})) << "field 2 of item 6 is now 'wine\twhite'";
}

TEST_F(ListColumns, StoredOnlyWhenSet) {
    TForm form(nullptr);
    form.SetName("Form1");
    auto* list = new TListBox(&form);
    list->SetName("List");
    list->SetParent(&form);
    const AnsiString plain = WriteComponent(form);
    for (const char* absent :
         {"Columns", "FieldDelimiter", "ShownFields", "MatchFields", "HighlightMatches"})
        EXPECT_EQ(plain.find(absent), AnsiString::npos) << absent << " in\n" << plain;
    list->Columns()->Add("Name");
    list->Columns()->Add("Size");
    list->SetFieldDelimiter(',');
    list->SetShownFields("2,3");
    list->SetMatchFields("2");
    TForm again(nullptr);
    // The cast gives null both for a failed read and for another class, hence the ASSERT before
    // the copy is used.
    auto* copy = dynamic_cast<TListBox*>(ReadNewComponent(WriteComponent(*list), &again));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Columns()->Texts(), (std::vector<AnsiString>{"Name", "Size"}));
    EXPECT_EQ(copy->FieldDelimiter(), ',');
    EXPECT_EQ(copy->ShownFields(), "2,3");
    EXPECT_EQ(copy->MatchFields(), "2");
}

} // namespace
