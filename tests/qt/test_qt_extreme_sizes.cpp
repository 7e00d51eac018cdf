// Auto sizes from Qt's font metrics at the ends of the range: a font of tens of thousands of
// pixels, a caption of tens of thousands of characters. Qt's metrics wrap round there; the
// sizes that come from them are never negative and are clamped to MaxCoord, not wrapped.

#include "classes/Filer.h"
#include "controls/Forms.h"
#include "controls/StdCtrls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SizeCase {
    const char* name;
    int fontHeight;
    int captionLength; // of "W"s
    int leastWidth, mostWidth;
    int leastHeight, mostHeight;
};
[[maybe_unused]] void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class QtExtremeSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(QtExtremeSizes, LabelAutoSizeIsClampedNotWrapped) {
    const SizeCase& c = GetParam();
    TForm form(nullptr);
    ReadComponent(form, "object Form1: TForm\n  object Label1: TLabel\n    Font.Height = " +
                            std::to_string(c.fontHeight) + "\n    Caption = '" +
                            std::string(c.captionLength, 'W') + "'\n  end\nend\n");
    const auto* label = static_cast<const TLabel*>(form.FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->Width(), c.leastWidth);
    EXPECT_LE(label->Width(), c.mostWidth);
    EXPECT_GE(label->Height(), c.leastHeight);
    EXPECT_LE(label->Height(), c.mostHeight);
}

constexpr int kMax = MaxCoord;

// A line is at least as high as the font's pixels; a "W" is most of an em wide.
INSTANTIATE_TEST_SUITE_P(
    Table, QtExtremeSizes,
    testing::Values(SizeCase{"FontHeightAtIntMax", 2147483647, 1, 20000, kMax, 27726, kMax},
                    SizeCase{"FontHeightAtIntMin", -2147483648, 1, 25000, kMax, kMax, kMax},
                    SizeCase{"LongCaptionInALargeFont", -30000, 20000, kMax, kMax, kMax, kMax},
                    SizeCase{"LongCaptionInTheDefaultFont", -11, 20000, kMax, kMax, 13, 20},
                    SizeCase{"CaptionWiderThanQtCanMeasureAtOnce", -1000, 40000, kMax, kMax, 1000,
                             1500},
                    SizeCase{"ALargeFontWithinRange", -8000, 2, 10000, 20000, 8000, 12000},
                    SizeCase{"TheDefaultFont", -11, 2, 12, 30, 13, 20}),
    [](const testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.name); });

} // namespace
