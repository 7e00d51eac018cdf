// The description reader at the size bounds: tens of thousands of children read, keep their
// order, names and tab order, and free, in time that grows in proportion to their number.

#include "classes/Filer.h"
#include "controls/Forms.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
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

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Timing {
    double read = 0, free = 0; // seconds per form
};

// Reads the given number of forms of n children each, all alive at once, then frees them: the
// time per form, in this thread's processor time (other work on the machine weighs little).
Timing PerForm(const ChildKind& kind, int n, int forms) {
    const std::string text = ManyChildren(kind, n);
    std::vector<std::unique_ptr<TForm>> all;
    Timing t;
    double start = ThreadSeconds();
    for (int i = 0; i < forms; ++i) {
        all.push_back(std::make_unique<TForm>(nullptr));
        ReadComponent(*all.back(), text);
    }
    t.read = (ThreadSeconds() - start) / forms;
    for (const auto& form : all)
        EXPECT_EQ(form->ComponentCount(), n);
    start = ThreadSeconds();
    all.clear();
    t.free = (ThreadSeconds() - start) / forms;
    return t;
}

class ReaderScale : public testing::TestWithParam<ChildKind> {};

// Four forms of 20,000 take the memory of one of 80,000, so the caches favour neither side.
// The two are timed one after the other, in rounds, and the best round counts: other work on
// the machine, and the fresh pages that the larger lists take from the system, slow a round
// by chance (single rounds range from 2.5 to 11 times on an idle machine, and the best of 30
// reached 5.1 beside a loaded suite on shared processors), while a cost that grows faster
// than the number of children shows in every round (in the square of the number: 16 times;
// n log n gives 4.6). Rounds stop once both ratios have been seen below the bound.
constexpr double kScaleBound = 8;
TEST_P(ReaderScale, ReadAndFreeOf80000ChildrenTakeAtMostEightTimesThoseOf20000) {
    double readRatio = 1e9, freeRatio = 1e9;
    for (int round = 0; round < 30 && (readRatio >= kScaleBound || freeRatio >= kScaleBound);
         ++round) {
        const Timing small = PerForm(GetParam(), 20000, 4);
        const Timing large = PerForm(GetParam(), 80000, 1);
        readRatio = std::min(readRatio, large.read / small.read);
        freeRatio = std::min(freeRatio, large.free / small.free);
    }
    EXPECT_LT(readRatio, kScaleBound);
    EXPECT_LT(freeRatio, kScaleBound);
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
