// Reading and writing components as form descriptions.
#include "Fixtures.h"
#include "classes/Resources.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Gives Gadget1 a value of each kind the reader converts: list, string, boolean, enumeration, set,
// integer, named integer, sub-property, event and design position. Size = 5 is a value the gadget
// itself refuses, so what is read back differs from the text here.
const char* kRootText = R"(object Root: TTestRoot
  Tag = 7
  object Gadget1: TGadget
    Items.Strings = (
      'one'
      'two'#0'nul')
    Caption = 'It''s'
    Checked = True
    Shade = shDark
    Edges = [edLeft, edBottom]
    Size = 5
    Count = cnMany
    Pen.Width = 3
    OnChange = GadgetChange
    OnPick = GadgetPick
    Left = 176
    Top = 48
  end
  object Gadget2: TGadget
    Size = 99
  end
end
)";

// The caller creates the root and the reader fills it: it names the root, creates the children
// with the root as owner, and sets the root's fields Gadget1 and Gadget2 to the children of those
// names.
TEST(Reader, ReadsIntoAnExistingRoot) {
    TTestRoot root(nullptr);
    ReadComponent(root, kRootText);
    EXPECT_EQ(root.Name(), "Root");
    EXPECT_EQ(root.Tag(), 7);
    ASSERT_EQ(root.ComponentCount(), 2);
    TGadget* g = root.Gadget1;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Owner(), &root);
    // The length is given because the text has a NUL inside: 3 + 1 + 3 = 7 bytes. Without it the
    // literal would end at "two".
    EXPECT_EQ(g->Items()->Texts(), (std::vector<AnsiString>{"one", AnsiString("two\0nul", 7)}));
    EXPECT_EQ(g->Caption, "It's");
    EXPECT_TRUE(g->Checked);
    EXPECT_EQ(g->Shade, shDark);
    EXPECT_TRUE(g->Edges.Contains(TEdge::edLeft) && g->Edges.Contains(TEdge::edBottom));
    EXPECT_FALSE(g->Edges.Contains(TEdge::edTop));
    // A value that the property's write rule refuses is not a read error: the gadget has 50
    // afterwards and reading goes on, while 99 for Gadget2 is taken.
    EXPECT_EQ(g->Size(), 50) << "the write rule refuses 5";
    EXPECT_EQ(root.Gadget2->Size(), 99);
    // The name cnMany in the text stands for the integer 1000; the property itself holds a plain
    // number.
    EXPECT_EQ(g->Count, 1000);
    EXPECT_EQ(g->Pen()->Width, 3);
    EXPECT_EQ(g->DesignLeft(), 176);
    EXPECT_EQ(g->DesignTop(), 48);
    // Calling the events shows that the method names in the text were bound to methods of this
    // root, which counts the changes and records the picks.
    g->OnChange(g);
    g->OnPick(&root, 4, "four");
    EXPECT_EQ(root.changes, 1);
    ASSERT_EQ(root.picks.size(), 1u);
    EXPECT_EQ(root.picks[0].text, "four");
    // Loaded runs once per component, and the loading state is over by the time ReadComponent
    // returns.
    EXPECT_EQ(g->LoadedCalls, 1);
    EXPECT_FALSE(g->IsLoading());
}

TEST(Writer, RoundTripKeepsEveryKindOfProperty) {
    TTestRoot root(nullptr);
    ReadComponent(root, kRootText);
    const AnsiString text = WriteComponent(root);
    TTestRoot again(nullptr);
    ReadComponent(again, text);
    // Compares two written texts, not the text with kRootText, which says Size = 5 where the
    // gadget holds 50.
    EXPECT_EQ(WriteComponent(again), text);
    EXPECT_EQ(again.Gadget1->Items()->Texts(), root.Gadget1->Items()->Texts());
    EXPECT_EQ(again.Gadget1->Edges, root.Gadget1->Edges);
    // The writer needs the method's name as text, so an event has to keep it beside what it calls.
    EXPECT_EQ(again.Gadget1->OnPick.MethodName(), "GadgetPick");
}

TEST(Writer, StoringRules) {
    TTestRoot root(nullptr);
    // A new gadget with nothing but a name set, so the text shows what is stored for untouched
    // properties.
    auto* g = new TGadget(&root);
    g->SetName("G");
    const AnsiString text = WriteComponent(root);
    // Booleans, enumerations and integers always; empty strings, unassigned events, empty
    // lists and a Tag of 0 never.
    EXPECT_NE(text.find("Checked = False"), AnsiString::npos) << text;
    EXPECT_NE(text.find("Shade = shLight"), AnsiString::npos);
    EXPECT_NE(text.find("Count = cnNone"), AnsiString::npos);
    EXPECT_NE(text.find("Pen.Width = 1"), AnsiString::npos);
    EXPECT_NE(text.find("Edges = []"), AnsiString::npos);
    EXPECT_NE(text.find("Left = 0"), AnsiString::npos);
    // Looks for the bare word anywhere in the text, so a class or component name containing one of
    // these words would fail the check too.
    for (const char* absent : {"Caption", "OnChange", "Items", "Tag"})
        EXPECT_EQ(text.find(absent), AnsiString::npos) << absent << " in\n" << text;
}

// Here the class name in the text decides what is created, and the new component belongs to the
// owner passed in. The dynamic_cast has to succeed before the static_cast below may be used.
TEST(Reader, StandaloneComponentWithOwner) {
    TComponent owner(nullptr);
    TComponent* c = ReadNewComponent("object Gadget1: TGadget\n  Caption = 'x'\nend\n", &owner);
    ASSERT_NE(dynamic_cast<TGadget*>(c), nullptr);
    EXPECT_EQ(c->Owner(), &owner);
    EXPECT_EQ(static_cast<TGadget*>(c)->Caption, "x");
}

struct BadCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* body; // lines inside "object Gadget1: TGadget" of a TTestRoot
    const char* message;
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const BadCase& r, std::ostream* os) {
    *os << r.name;
}

class ReaderErrors : public testing::TestWithParam<BadCase> {};

TEST_P(ReaderErrors, NameTheLineAndPathAndLeaveNothingBuilt) {
    const BadCase& c = GetParam();
    const AnsiString text = AnsiString("object Root: TTestRoot\n  object Gadget1: TGadget\n") +
                            c.body + "\n  end\nend\n";
    TTestRoot root(nullptr);
    try {
        ReadComponent(root, text);
        FAIL() << "read succeeded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), c.message);
        // The catch takes the common base to get at the message, so the exact type is checked
        // here: it must be one of these three.
        EXPECT_TRUE(dynamic_cast<const EReadError*>(&e) || dynamic_cast<const EParserError*>(&e) ||
                    dynamic_cast<const EClassNotFound*>(&e))
            << e.ClassName();
    }
    // A failed read undoes what it had built. In the DuplicateName row the first Gadget1 was
    // already complete, and it too must be gone, with the root's field null again.
    EXPECT_EQ(root.ComponentCount(), 0);
    EXPECT_EQ(root.Gadget1, nullptr);
    EXPECT_FALSE(root.IsLoading());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderErrors,
    testing::Values(
        BadCase{"UnknownProperty", "    Colour = 3",
                "Line 3, Gadget1.Colour: Property Colour does not exist"},
        BadCase{"UnknownSubProperty", "    Pen.Style = 3",
                "Line 3, Gadget1.Pen.Style: Property Style does not exist"},
        BadCase{"WrongKindForInteger", "    Size = 'big'",
                "Line 3, Gadget1.Size: Invalid property value"},
        BadCase{"WrongKindForString", "    Caption = 12",
                "Line 3, Gadget1.Caption: Invalid property value"},
        BadCase{"NotABoolean", "    Checked = Yes",
                "Line 3, Gadget1.Checked: Invalid property value"},
        BadCase{"UnknownEnumName", "    Shade = shPink",
                "Line 3, Gadget1.Shade: Unknown value shPink of TShade"},
        BadCase{"UnknownSetElement", "    Edges = [edLeft, edMiddle]",
                "Line 3, Gadget1.Edges: Unknown value edMiddle of TEdge"},
        BadCase{"OutOfRangeInteger", "    Size = 99999999999",
                "Line 3, Gadget1.Size: Value out of range"},
        BadCase{"DesignPositionBeyondInt", "    Left = 2147483648",
                "Line 3, Gadget1.Left: Value out of range"},
        BadCase{"IntegerJustAboveInt", "    Size = 2147483648",
                "Line 3, Gadget1.Size: Value out of range"},
        BadCase{"IntegerJustBelowInt", "    Size = -2147483649",
                "Line 3, Gadget1.Size: Value out of range"},
        BadCase{"DesignPositionJustBelowInt", "    Top = -2147483649",
                "Line 3, Gadget1.Top: Value out of range"},
        BadCase{"UnpublishedMethod", "    OnChange = Reformat",
                "Line 3, Gadget1.OnChange: Method Reformat not found in TTestRoot"},
        BadCase{"MethodOfTheWrongShape", "    OnChange = GadgetPick",
                "Line 3, Gadget1.OnChange: Method GadgetPick is not compatible with OnChange"},
        BadCase{"UnknownClass", "  end\n  object X: TNoSuchClass",
                "Line 4, X: Class TNoSuchClass not found"},
        BadCase{"DuplicateName", "  end\n  object Gadget1: TGadget",
                "Line 4, Gadget1.Name: A component named Gadget1 already exists"},
        BadCase{"UnterminatedString", "    Caption = 'abc",
                "Line 3, Gadget1.Caption: Unterminated string"}),
    [](const testing::TestParamInfo<BadCase>& i) { return i.param.name; });

// The ends of int itself read (the errors above hold one beyond them).
TEST(Reader, IntegersAtTheEndsOfIntAreRead) {
    TTestRoot root(nullptr);
    ReadComponent(root, "object Root: TTestRoot\n  object Gadget1: TGadget\n"
                        "    Size = 2147483647\n    Left = -2147483648\n    Top = 2147483647\n"
                        "  end\nend\n");
    ASSERT_NE(root.Gadget1, nullptr);
    EXPECT_EQ(root.Gadget1->Size(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the plain negative
    // literal would have a wider type.
    EXPECT_EQ(root.Gadget1->DesignLeft(), -2147483647 - 1);
    EXPECT_EQ(root.Gadget1->DesignTop(), 2147483647);
}

// TGadget is a class the reader knows, but the root's class in the text must match the object
// passed in.
TEST(Reader, DescriptionOfAnotherClassIsRefused) {
    TTestRoot root(nullptr);
    EXPECT_THROW(ReadComponent(root, "object G: TGadget\nend\n"), EReadError);
}

TEST(Reader, SecondRootOfTheSameDescriptionUnderOneOwnerGetsAUniqueName) {
    TComponent owner(nullptr);
    auto* a = new TTestRoot(&owner);
    auto* b = new TTestRoot(&owner);
    ReadComponent(*a, "object Root: TTestRoot\nend\n");
    ReadComponent(*b, "object Root: TTestRoot\nend\n");
    EXPECT_EQ(a->Name(), "Root");
    // A root whose name is taken under its owner gets a suffix, whereas two components of one name
    // within a description are an error, as in the DuplicateName row.
    EXPECT_EQ(b->Name(), "Root_1");
}

TEST(Resources, FoundByNameAndMissingOneRaises) {
    // The array has no terminating NUL, so the size passed along, 2, alone tells where the
    // resource ends. Static storage keeps the bytes alive after the test as well.
    static const unsigned char bytes[] = {'o', 'k'};
    static const TResourceRegistrar reg("TESTRES", bytes, sizeof bytes);
    // Registered in upper case and found in lower case: the lookup ignores case.
    EXPECT_EQ(FindResource("testres"), "ok");
    try {
        FindResource("TNOSUCHFORM");
        FAIL();
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource TNOSUCHFORM not found");
    }
}

} // namespace
