#pragma once
// Real input for the windowed tests: events go through the form's QWindow, the window
// system's path, so application modality, focus and hit testing apply as for a user.

#include "controls/Forms.h"

#include <QPoint>
#include <QWidget>
#include <QWindow>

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
