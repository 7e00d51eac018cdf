#include "support/WindowTest.h"

#include "support/Windows.h"

#include <QApplication>

void WindowTest::SetUp() {
    StartWindowSystem();
}

void WindowTest::TearDown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    Pump();
}
