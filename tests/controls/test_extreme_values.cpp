// Positions, sizes and font heights at the ends of int: a description may hold any of them,
// and each reads back clamped to the range of a window (positions -MaxCoord..MaxCoord, sizes
// 0..MaxCoord: a negative size is none) with the sizes that follow from it computed without
// overflow. Values beyond int are a read error.

#include "classes/Filer.h"
#include "controls/Forms.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// One description, the property to look at and the value it must hold after reading. The value may
// belong to another property than the one set, which is how sizes that follow from a clamped one
// are checked.
struct ExtremeCase {
    const char* name;
    std::string body; // lines inside "object Form1: TForm", children included
    // Form1 for the form itself, otherwise the name of a child inside body.
    const char* object;
    const char* path; // a published property, read back: "ClientWidth", "Font.Height"
    int64_t expected;
};
// GoogleTest finds this by argument type when it prints a parameter; without it the struct would
// be listed as raw bytes.
[[maybe_unused]] void PrintTo(const ExtremeCase& c, std::ostream* os) {
    *os << c.name;
}

// The published property at path ("Font.Height") of the component, as the writer reads it.
int64_t ReadBack(const TPersistent& c, std::string_view path) {
    // Each pass takes the name before the first dot and steps into that object. For "Font.Height"
    // the dot is at 4, obj becomes the font, five characters are removed and "Height" is left for
    // the last lookup. The path must name published properties, since the lookups are not checked
    // for null.
    const TPersistent* obj = &c;
    for (size_t dot; (dot = path.find('.')) != std::string_view::npos; path.remove_prefix(dot + 1))
        obj = obj->ClassInfo().FindProp(path.substr(0, dot))->GetObj(*obj);
    return obj->ClassInfo().FindProp(path)->GetOrd(*obj);
}

// props must be whole lines, each ending in a newline, because the closing "end" is appended
// directly.
std::string Child(const char* cls, const char* name, const std::string& props) {
    return std::string("  object ") + name + ": " + cls + "\n" + props + "  end\n";
}

// At two pixels a letter the line would already be 40000 wide, beyond MaxCoord.
std::string LongCaption() {
    return "    Caption = '" + std::string(20000, 'W') + "'\n";
}

class ExtremeValues : public testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeValues, ReadBackClamped) {
    const ExtremeCase& c = GetParam();
    TForm form(nullptr);
    ReadComponent(form, "object Form1: TForm\n" + c.body + "end\n");
    // The form's name is compared after the read, since it comes from the description; any other
    // name is looked up among the form's components.
    const TComponent* target = form.Name() == c.object ? &form : form.FindComponent(c.object);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(ReadBack(*target, c.path), c.expected);
}

// MaxCoord is 32767, as the last two rows show. It is widened to the type of expected.
constexpr int64_t kMax = MaxCoord;
// Each of these labels serves two rows: one reads the font height or the width, the other the line
// height that follows from the font.
const std::string kHugeFontLabel = Child("TLabel", "Label1", "    Font.Height = 2147483647\n");
// The lowest int has no positive counterpart, so taking its absolute value before clamping would
// overflow.
const std::string kLowestFontLabel = Child("TLabel", "Label1", "    Font.Height = -2147483648\n");
// This font height is within the limits and needs no clamping; it is the label's width and line
// height that reach MaxCoord.
const std::string kLongLabel =
    Child("TLabel", "Label1", "    Font.Height = -30000\n" + LongCaption());

// The default form's frame is 8 wide and 27 high. A client width at the top of int makes the outer
// width 32767 and leaves 32767 - 8 = 32759 inside. A negative client size counts as 0, so the
// outer size is the bare frame, 8 or 27. An outer width of 0 gives a client width of 0, not -8.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeValues,
    testing::Values(
        ExtremeCase{"WidthNearIntMin", "  Width = -2147483644\n", "Form1", "Width", 0},
        ExtremeCase{"WidthAtIntMin", "  Width = -2147483648\n", "Form1", "Width", 0},
        ExtremeCase{"HeightAtIntMin", "  Height = -2147483648\n", "Form1", "Height", 0},
        ExtremeCase{"ANegativeWidthIsNone", "  Width = -1\n", "Form1", "Width", 0},
        ExtremeCase{"ClientWidthOfWidthNearIntMin", "  Width = -2147483644\n", "Form1",
                    "ClientWidth", 0},
        ExtremeCase{"ClientWidthAtIntMax", "  ClientWidth = 2147483647\n", "Form1", "ClientWidth",
                    kMax - 8},
        ExtremeCase{"WidthOfClientWidthAtIntMax", "  ClientWidth = 2147483647\n", "Form1", "Width",
                    kMax},
        ExtremeCase{"HeightOfClientHeightAtIntMinIsTheFrame", "  ClientHeight = -2147483648\n",
                    "Form1", "Height", 27},
        ExtremeCase{"WidthOfClientWidthAtIntMinIsTheFrame", "  ClientWidth = -2147483648\n",
                    "Form1", "Width", 8},
        ExtremeCase{"ClientHeightAtIntMin", "  ClientHeight = -2147483648\n", "Form1",
                    "ClientHeight", 0},
        ExtremeCase{"LeftAtIntMin", "  Left = -2147483648\n", "Form1", "Left", -kMax},
        ExtremeCase{"TopAtIntMax", "  Top = 2147483647\n", "Form1", "Top", kMax},
        ExtremeCase{"FormFontHeightAtIntMax", "  Font.Height = 2147483647\n", "Form1",
                    "Font.Height", kMax},
        ExtremeCase{"LabelFontHeightAtIntMax", kHugeFontLabel, "Label1", "Font.Height", kMax},
        ExtremeCase{"LabelLineOfFontHeightAtIntMax", kHugeFontLabel, "Label1", "Height", kMax},
        ExtremeCase{"LabelFontHeightAtIntMin", kLowestFontLabel, "Label1", "Font.Height", -kMax},
        ExtremeCase{"LabelLineOfFontHeightAtIntMin", kLowestFontLabel, "Label1", "Height", kMax},
        ExtremeCase{"LabelFontHeightAtMinusIntMax",
                    Child("TLabel", "Label1", "    Font.Height = -2147483647\n"), "Label1",
                    "Font.Height", -kMax},
        ExtremeCase{"LongCaptionInALargeFontIsAsWideAsAWindowCanBe", kLongLabel, "Label1", "Width",
                    kMax},
        ExtremeCase{"LineOfALargeFont", kLongLabel, "Label1", "Height", kMax},
        ExtremeCase{"ButtonWidthAtIntMax", Child("TButton", "Button1", "    Width = 2147483647\n"),
                    "Button1", "Width", kMax},
        ExtremeCase{"ButtonWidthAtIntMin", Child("TButton", "Button1", "    Width = -2147483648\n"),
                    "Button1", "Width", 0},
        ExtremeCase{"ListHeightAtIntMin",
                    Child("TListBox", "SelectList", "    Height = -2147483648\n"), "SelectList",
                    "Height", 0},
        ExtremeCase{"LabelWidthAtIntMinWithoutAutoSize",
                    Child("TLabel", "Label1", "    AutoSize = False\n    Width = -2147483648\n"),
                    "Label1", "Width", 0},
        ExtremeCase{"ButtonLeftAtIntMin", Child("TButton", "Button1", "    Left = -2147483648\n"),
                    "Button1", "Left", -kMax},
        ExtremeCase{"ListItemHeightAtIntMax",
                    Child("TListBox", "SelectList", "    ItemHeight = 2147483647\n"), "SelectList",
                    "ItemHeight", kMax},
        ExtremeCase{"TheLimitIsKept", "  Width = 32767\n", "Form1", "Width", kMax},
        ExtremeCase{"TheLowerLimitIsKept", "  Left = -32767\n", "Form1", "Left", -kMax}),
    [](const testing::TestParamInfo<ExtremeCase>& i) { return std::string(i.param.name); });

// 2147483648 is one more than an int holds, so it is refused where 2147483647 would be clamped.
TEST(ExtremeValues, ValuesBeyondIntAreAReadError) {
    TForm form(nullptr);
    try {
        ReadComponent(form, "object Form1: TForm\n  Width = 2147483648\nend\n");
        FAIL() << "read succeeded";
    } catch (const EReadError& e) {
        // Lines count from 1, with the "object" line first.
        EXPECT_EQ(e.Message(), "Line 2, Form1.Width: Value out of range");
    }
}

// The same limits hold for what a program sets in code.
TEST(ExtremeValues, CodeIsClampedAlike) {
    TForm form(nullptr);
    // Left becomes -32767, top 32767, width 32767 and height 0. The rectangle's right edge is
    // therefore -32767 + 32767 = 0, and its bottom equals its top.
    form.SetBounds(INT_MIN, INT_MAX, INT_MAX, INT_MIN);
    EXPECT_EQ(form.BoundsRect(), (TRect{-MaxCoord, MaxCoord, 0, MaxCoord}));
    form.SetClientSize(INT_MIN, INT_MIN);
    EXPECT_EQ(form.Width(), 8);
    EXPECT_EQ(form.Height(), 27);
    form.SetClientSize(INT_MAX, INT_MAX);
    EXPECT_EQ(form.Width(), MaxCoord);
    EXPECT_EQ(form.ClientHeight(), MaxCoord - 27);
    TFont font;
    // Size and height run in opposite directions: a positive size gives a negative height, so the
    // two ends of int land on opposite limits.
    font.SetSize(INT_MAX);
    EXPECT_EQ(font.Height(), -MaxCoord);
    font.SetSize(INT_MIN);
    EXPECT_EQ(font.Height(), MaxCoord);
    TLabel label(nullptr);
    label.Font()->SetHeight(INT_MIN);
    // 1048576 letters: at 2048 pixels each the sum would already reach 2^31, one past the top of
    // int, so a plain int total could not be clamped afterwards.
    label.SetCaption(std::string(1 << 20, 'W'));
    EXPECT_EQ(label.Width(), MaxCoord);
}

} // namespace
