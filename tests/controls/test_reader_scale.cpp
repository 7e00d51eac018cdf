// The description reader at the size bounds: tens of thousands of children read, keep their
// order, names and tab order, and free, with work that grows in proportion to their number.

#include "classes/Filer.h"
#include "classes/SearchSteps.h"
#include "controls/Forms.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ChildKind {
    const char* className;
    const char* prefix;
};
[[maybe_unused]] void PrintTo(const ChildKind& k, std::ostream* os) {
    *os << k.className;
}

// "object Form1: TForm" with n children of the kind, named Prefix1..PrefixN, and then the
// extra text (more children) before the form's end.
std::string ManyChildren(const ChildKind& kind, int n, const std::string& extra = {}) {
    std::string text = "object Form1: TForm\n";
    for (int i = 1; i <= n; ++i)
        text += std::string("  object ") + kind.prefix + std::to_string(i) + ": " + kind.className +
                "\n    Left = 8\n  end\n";
    return text + extra + "end\n";
}

struct Work {
    uint64_t read = 0, free = 0; // steps of the model's searches (classes/SearchSteps.h)
};

// The work of reading a form of n children and of freeing it: the steps that the name look-ups
// and the searches of the owner's and the parent's lists take, which a cost that grows faster
// than the number of children would show in, and which do not depend on the machine's load.
Work WorkOf(const ChildKind& kind, int n) {
    const std::string text = ManyChildren(kind, n);
    auto form = std::make_unique<TForm>(nullptr);
    Work w;
    uint64_t start = SearchSteps();
    ReadComponent(*form, text);
    w.read = SearchSteps() - start;
    EXPECT_EQ(form->ComponentCount(), n);
    start = SearchSteps();
    form.reset();
    w.free = SearchSteps() - start;
    return w;
}

class ReaderScale : public testing::TestWithParam<ChildKind> {};

// Four times the children take four times the work (4.0 to 4.1 times: the name index grows by
// doubling, and its probes vary a little with the names); a cost that grows with the square of
// the number (a search of the whole list per child) takes sixteen times, n log n 4.6 times.
constexpr double kScaleBound = 4.2;
TEST_P(ReaderScale, ReadAndFreeOf80000ChildrenTakeAtMostFourTimesTheWorkOf20000) {
    const Work small = WorkOf(GetParam(), 20000);
    const Work large = WorkOf(GetParam(), 80000);
    // Every child is named and freed, so each of them takes a step at least.
    ASSERT_GE(small.read, 20000u);
    ASSERT_GE(small.free, 20000u);
    EXPECT_LE(static_cast<double>(large.read), kScaleBound * static_cast<double>(small.read))
        << "steps of reading: " << small.read << " for 20000 children, " << large.read
        << " for 80000";
    EXPECT_LE(static_cast<double>(large.free), kScaleBound * static_cast<double>(small.free))
        << "steps of freeing: " << small.free << " for 20000 children, " << large.free
        << " for 80000";
}

TEST_P(ReaderScale, ManyChildrenKeepTheirOrderNamesAndTabOrder) {
    constexpr int n = 80000;
    TForm form(nullptr);
    ReadComponent(form, ManyChildren(GetParam(), n));
    ASSERT_EQ(form.ComponentCount(), n);
    ASSERT_EQ(form.ControlCount(), n);
    const bool windowed = std::string(GetParam().className) == "TButton";
    for (int i = 0; i < n; ++i) {
        TComponent* c = form.Components(i);
        ASSERT_EQ(c->Name(), GetParam().prefix + std::to_string(i + 1));
        ASSERT_EQ(form.Controls(i), c);
        if (windowed) {
            ASSERT_EQ(static_cast<TWinControl*>(c)->TabOrder(), i);
        }
    }
    std::string upper = GetParam().prefix + std::to_string(n);
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    EXPECT_EQ(form.FindComponent(upper), form.Components(n - 1));
    EXPECT_EQ(form.TabList().size(), windowed ? size_t{n} : 0u);
}

TEST_P(ReaderScale, ANameClashAfterManyChildrenIsReportedAndLeavesNothing) {
    constexpr int n = 80000;
    const std::string clash = std::string("  object ") + GetParam().prefix +
                              "40000: " + GetParam().className + "\n  end\n";
    TForm form(nullptr);
    try {
        ReadComponent(form, ManyChildren(GetParam(), n, clash));
        FAIL() << "a second child of one name was read";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Line " + std::to_string(3 * n + 2) + ", " + GetParam().prefix +
                                   "40000.Name: A component named " + GetParam().prefix +
                                   "40000 already exists");
    }
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.ControlCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReaderScale,
                         testing::Values(ChildKind{"TLabel", "Label"},
                                         ChildKind{"TButton", "Button"}),
                         [](const auto& p) { return std::string(p.param.prefix) + "s"; });

} // namespace
