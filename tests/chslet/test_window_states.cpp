// Window states on Qt's offscreen platform (the real window manager's side is in
// tests/xvfb/host_windows.py): a minimised list comes back with Show.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowStates, ShowRestoresAMinimisedListAndDuringARunItsDialog) {
    TComponent owner(nullptr);
    auto* chooser = new TChooselet(&owner);
    chooser->PickItems()->Add("one");
    chooser->Show();
    TSelectForm* list = chooser->FormInstance();
    WaitUntilUp(*list);
    WidgetOf(list)->setWindowState(Qt::WindowMinimized);
    Pump();
    ASSERT_TRUE(WidgetOf(list)->isMinimized());
    chooser->Show();
    Pump();
    EXPECT_FALSE(WidgetOf(list)->isMinimized());
    EXPECT_EQ(chooser->FormInstance(), list);
    chooser->Hide();

    bool restored = false;
    const int result = ExecuteWith(*chooser, [&](TSelectForm& f) {
        WidgetOf(&f)->setWindowState(Qt::WindowMinimized);
        Pump();
        chooser->Show(); // to the front, restored; the run goes on
        Pump();
        restored = !WidgetOf(&f)->isMinimized() && f.InModalRun();
        ClickOn(*f.okbtn);
    });
    EXPECT_TRUE(restored);
    EXPECT_EQ(result, mrOk);
}

} // namespace
