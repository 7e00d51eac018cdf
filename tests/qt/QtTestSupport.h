#pragma once
// Shared pieces of the windowed tests: a small form with a description, the Qt widget of a
// control, real input through the form's QWindow, and modal runs with a reaper.

#include "controls/Forms.h"
#include "controls/WinApi.h"
#include "qt/QtWidgetset.h"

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

QWidget* WidgetOf(const TControl* c);
QWindow* WindowOf(TForm& form);
// Window coordinates of a point of the control (its centre by default).
QPoint PointIn(TControl& c, QPoint at = QPoint(-1, -1));
void ClickOn(TControl& c, Qt::KeyboardModifiers mods = {}, QPoint at = QPoint(-1, -1));
void KeyTo(TForm& form, Qt::Key key, Qt::KeyboardModifiers mods = {});
// The point of item i of a list box, in window coordinates.
QPoint ItemPoint(TListBox& list, int i);
// Shows the form and waits until the window system has it exposed and active.
void ShowAndWait(TForm& form);
void WaitUntilUp(TForm& form);

// Runs form.ShowModal(); whileUp runs once the window is up (posted from the modal loop).
// A reaper fails the test and ends the run with mrAbort after reapMs.
int RunModal(TForm& form, const std::function<void()>& whileUp, int reapMs = 10000);
