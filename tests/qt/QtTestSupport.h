#pragma once
// Shared pieces of the windowed tests of the widgetset: a small form with a description and
// modal runs with a reaper (real input: support/WindowInput.h).

#include "controls/Forms.h"
#include "controls/WinApi.h"
#include "qt/QtWidgetset.h"
#include "support/WindowInput.h"

#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <gtest/gtest.h>

// title (label), List (list box with 5 items), okbtn (Default, ModalResult mrOk),
// cancelbtn (Cancel, ModalResult mrCancel); 272 x 243 client, bsDialog, centred.
class TTestForm : public TForm {
    PLATFORM_CLASS(TTestForm)
public:
    explicit TTestForm(TComponent* owner);
    TLabel* title = nullptr;
    TListBox* List = nullptr;
    TButton* okbtn = nullptr;
    TButton* cancelbtn = nullptr;
    std::vector<std::string> events; // "click 2", "dblclick 2", "ok", "cancel"
    std::function<void()> onOk;      // extra work in okbtn's handler
    void ListClick(TObject*);
    void ListDblClick(TObject*);
    void okbtnClick(TObject*);
    void cancelbtnClick(TObject*);
};

class QtTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs form.ShowModal(); whileUp runs once the window is up (posted from the modal loop).
// A reaper fails the test and ends the run with mrAbort after reapMs.
int RunModal(TForm& form, const std::function<void()>& whileUp, int reapMs = 10000);
