/*
 * Starts the window system before each test and hides leftover windows afterwards; the list
 * fixture adds a shown form.
 */
#include "support/WindowTest.h"

#include "support/TestForm.h"
#include "support/Windows.h"

#include <QAbstractItemView>

#include <QApplication>

void WindowTest::SetUp() {
    StartWindowSystem();
}

void WindowTest::TearDown() {
    // The fixture's own form is still alive here; it is destroyed with the fixture.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    Pump();
}

void TestFormListTest::SetUp() {
    WindowTest::SetUp();
    form = std::make_unique<TTestForm>(nullptr);
    ShowAndWait(*form);
    list = form->List;
    view = dynamic_cast<QAbstractItemView*>(WidgetOf(list));
    ASSERT_NE(view, nullptr);
}
