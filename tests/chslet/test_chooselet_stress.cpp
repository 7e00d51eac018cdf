// Many runs of the chooser, modal and modeless, one after another: none leaves a window or a
// component behind. Long in the sanitizer build (see support/Stress.h); label `stress`.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Stress.h"
#include "support/Windows.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Each cycle is one of: a modal run ended by Esc; a modeless show and hide; a modeless window
// closed by its close box, then a modal run ended by Enter.
void RunCycle(TChooselet& chooser, int i) {
    switch (i % 3) {
    case 0:
        ExecuteWith(chooser, [](TSelectForm& f) { KeyTo(f, Qt::Key_Escape); });
        break;
    case 1:
        chooser.Show();
        Pump();
        chooser.Hide();
        break;
    default:
        chooser.Show();
        CloseWindow(*chooser.FormInstance());
        ExecuteWith(chooser, [](TSelectForm& f) { KeyTo(f, Qt::Key_Return); });
    }
}

TEST(Stress, ManyRunsLeaveNoWindowAndNoComponent) {
    TComponent owner(nullptr);
    owner.SetName("HostForm");
    auto* chooser = new TChooselet(&owner);
    for (const char* item : {"Volvo", "Audi", "BMW", "Opel"})
        chooser->PickItems()->Add(item);
    const auto before = QApplication::topLevelWidgets().size();
    const int cycles = StressCycles();
    for (int i = 0; i < cycles && !HasFailure(); ++i)
        RunCycle(*chooser, i);
    Pump();
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(chooser->FormInstance(), nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

} // namespace
