// The typed text as a run's answer (AcceptTyped, TypedResult, Ctrl+Enter) and the marks a build
// starts with (SetStartMarks), on the real selection window with real keys.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Texts = std::vector<AnsiString>;

const Texts kFruit{"apple", "banana", "cherry"};

struct TypedRow {
    const char* name;
    bool acceptTyped;
    Texts items;
    const char* typed;
    std::function<void(TSelectForm&)> end;
    int result;
    bool typedResult;
    int itemIndex; // the chooser's ItemIndex after the run
};

void PrintTo(const TypedRow& r, std::ostream* os) {
    *os << r.name;
}

class TypedAnswer : public ::testing::TestWithParam<TypedRow> {};

TEST_P(TypedAnswer, EndsTheRunAsTheKeysSay) {
    const TypedRow& r = GetParam();
    ChooserHost h(r.items);
    h.chooser->SetShowFilter(true);
    h.chooser->SetAcceptTyped(r.acceptTyped);
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        Type(f, r.typed);
        r.end(f);
    });
    EXPECT_EQ(result, r.result);
    EXPECT_EQ(h.chooser->TypedResult(), r.typedResult);
    EXPECT_EQ(h.chooser->FilterText(), r.typed);
    EXPECT_EQ(h.chooser->ItemIndex(), r.itemIndex);
}

const auto kEnter = [](TSelectForm& f) { KeyTo(f, Qt::Key_Return); };
const auto kCtrlEnter = [](TSelectForm& f) { KeyTo(f, Qt::Key_Return, Qt::ControlModifier); };
const auto kKeypadCtrlEnter = [](TSelectForm& f) {
    KeyTo(f, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
};
const auto kEscape = [](TSelectForm& f) { KeyTo(f, Qt::Key_Escape); };
const auto kOk = [](TSelectForm& f) { ClickOn(*f.okbtn); };

INSTANTIATE_TEST_SUITE_P(
    Table, TypedAnswer,
    ::testing::Values(
        TypedRow{"EnterOnAMatchTakesTheItem", true, kFruit, "an", kEnter, mrOk, false, 1},
        TypedRow{"EnterOnNoMatchTakesTheText", true, kFruit, "kiwi", kEnter, mrOk, true, -1},
        TypedRow{"OkOnNoMatchTakesTheText", true, kFruit, "kiwi", kOk, mrOk, true, -1},
        TypedRow{"CtrlEnterTakesTheTextOverAMatch", true, kFruit, "an", kCtrlEnter, mrOk, true, 1},
        TypedRow{"KeypadCtrlEnterToo", true, kFruit, "ch", kKeypadCtrlEnter, mrOk, true, 2},
        TypedRow{"EmptyListIsAPrompt", true, {}, "free text", kEnter, mrOk, true, -1},
        TypedRow{"EscapeStillCancels", true, kFruit, "kiwi", kEscape, mrCancel, false, -1},
        // Without AcceptTyped, as before: OK on no match is mrOk without an item, and
        // Ctrl+Enter does nothing (Escape ends the run here).
        TypedRow{"WithoutItEnterOnNoMatchIsNoAnswer", false, kFruit, "kiwi", kEnter, mrOk, false,
                 -1},
        TypedRow{"WithoutItCtrlEnterDoesNothing", false, kFruit, "an",
                 [](TSelectForm& f) {
                     KeyTo(f, Qt::Key_Return, Qt::ControlModifier);
                     EXPECT_TRUE(f.InModalRun()) << "the run goes on";
                     KeyTo(f, Qt::Key_Escape);
                 },
                 mrCancel, false, 1}),
    [](const auto& i) { return std::string(i.param.name); });

// A run after a typed answer starts afresh: its own answer decides.
TEST(TypedAnswerRuns, TheNextRunsAnswerIsItsOwn) {
    ChooserHost h(kFruit);
    h.chooser->SetShowFilter(true);
    h.chooser->SetAcceptTyped(true);
    ExecuteWith(*h.chooser, [](TSelectForm& f) { KeyTo(f, Qt::Key_Return, Qt::ControlModifier); });
    ASSERT_TRUE(h.chooser->TypedResult());
    ExecuteWith(*h.chooser, kEnter);
    EXPECT_FALSE(h.chooser->TypedResult());
    EXPECT_EQ(h.chooser->SelectedItem(), "apple");
}

// Marks given for a build under MultiSel: those inside the list, for that build only.
TEST(StartMarks, MarkTheNamedItemsOfOneBuild) {
    ChooserHost h({"a", "b", "c", "d"});
    h.chooser->SetMultiSel(true);
    h.chooser->SetItemIndex(3);
    h.chooser->SetStartMarks({3, 1, 9});
    ExecuteWith(*h.chooser, [](TSelectForm& f) {
        EXPECT_EQ(f.SelectList->ItemIndex(), 3);
        KeyTo(f, Qt::Key_Return);
    });
    EXPECT_EQ(h.chooser->SelectedItems()->Texts(), (Texts{"b", "d"}));
    ExecuteWith(*h.chooser, [](TSelectForm& f) {
        EXPECT_EQ(f.SelectList->SelCount(), 0) << "the next build marks nothing";
        KeyTo(f, Qt::Key_Escape);
    });
}

TEST(StartMarks, IgnoredInASingleChoice) {
    ChooserHost h({"a", "b", "c"});
    h.chooser->SetStartMarks({2});
    ExecuteWith(*h.chooser, kEnter);
    EXPECT_EQ(h.chooser->SelectedItem(), "a");
}

} // namespace
