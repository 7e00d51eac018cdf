#pragma once
// The fixture of the windowed tests: the window system is up, and nothing a test showed stays
// up for the next one.

#include "support/TestForm.h"

#include <gtest/gtest.h>

#include <memory>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

class QAbstractItemView;

// A window test on the shared test form, shown, with its list box and the list's view.
class TestFormListTest : public WindowTest {
protected:
    void SetUp() override;
    std::unique_ptr<TTestForm> form;
    TListBox* list = nullptr;
    QAbstractItemView* view = nullptr;
};
