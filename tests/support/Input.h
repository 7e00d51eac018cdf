#pragma once
// Real input for the windowed tests. Events go through the QWindow of the control's top-level
// window, the window system's path, so application modality, focus and hit testing apply as
// for a user; each action is followed by the events it causes (Pump).

#include "controls/Forms.h"

#include <QAbstractItemView>
#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <vector>

// Window coordinates of a point of the control (its centre by default).
QPoint PointIn(TControl& c, QPoint at = QPoint(-1, -1));
// Window coordinates of the centre of item i of a list box, as the view shows it now.
QPoint ItemPoint(TListBox& list, int i);
// Window coordinates of the centre of a row, scrolled into view first as a user would.
QPoint RowPoint(QAbstractItemView* view, int row);

void ClickOn(TControl& c, Qt::KeyboardModifiers mods = {}, QPoint at = QPoint(-1, -1));
void ClickOn(QWidget* widget, Qt::KeyboardModifiers mods = {});
void ClickItem(TListBox& list, int i, Qt::KeyboardModifiers mods = {});
void DoubleClickItem(TListBox& list, int i);
void ClickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers mods = {});
void DoubleClickRow(QAbstractItemView* view, int row);
// A key pressed and released while the window has the focus.
void KeyTo(TForm& form, Qt::Key key, Qt::KeyboardModifiers mods = {});
void KeyTo(QWidget* topLevel, Qt::Key key, Qt::KeyboardModifiers mods = {});
// A left-button drag in the window: press at `at`, move on to `at` plus each offset in turn
// (`each` runs on reaching each one), release at the last place. The pointer goes in steps of
// a few pixels, as a hand moves it, so that it stays inside a window that follows it.
void Drag(QWindow* window, QPoint at, const std::vector<QPoint>& offsets,
          const std::function<void()>& each = {});
void Drag(TForm& form, QPoint at, const std::vector<QPoint>& offsets,
          const std::function<void()>& each = {});
// Asks the window to close, as its title bar's close box does.
void CloseWindow(TForm& form);
void CloseWindow(QWidget* topLevel);
