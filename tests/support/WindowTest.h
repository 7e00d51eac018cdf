#pragma once
// The fixture of the windowed tests: the window system is up, and nothing a test showed stays
// up for the next one.

#include <gtest/gtest.h>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
