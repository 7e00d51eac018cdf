#pragma once
// The Qt side of the windowed tests: the widget and window that show a control, the top-level
// windows a user sees, waiting until a window is up, and letting pending events run.
// Real input: support/Input.h; modal runs: support/Modal.h.

#include "controls/Forms.h"

#include <QAbstractItemView>
#include <QListView>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <vector>

// The Qt widget that shows a control, or null when it has none.
QWidget* WidgetOf(const TControl* c);
// The window of a top-level widget or of a form; the native window is made first, so that
// input can be sent before the first show.
QWindow* WindowOf(QWidget* topLevel);
QWindow* WindowOf(TForm& form);
// The list view that shows a list box.
QListView* ListView(const TListBox* list);

// The top-level windows with this title, shown or not.
std::vector<QWidget*> TopLevels(const QString& title);
// The one shown top-level window with this title, or null (two shown fail the test).
QWidget* ShownTopLevel(const QString& title);

// The texts a list view shows, in rows.
QStringList RowsShown(QAbstractItemView* view);
// The current row a list view shows (-1: none).
int CurrentRow(QAbstractItemView* view);
// The rows a list view shows selected, in ascending order.
std::vector<int> SelectedRows(QAbstractItemView* view);

// Waits until the window system has the window exposed and active; a window that does not
// come up fails the test.
bool WaitUntilUp(QWidget* topLevel);
bool WaitUntilUp(TForm& form);
// Shows the form and waits until it is up.
void ShowAndWait(TForm& form);

// Lets pending events run, the events they post too, and carries out the deletions that
// windows destroyed inside an event left for later.
void Pump();

// Qt's offscreen platform (unless the caller chose one), the Qt widgetset and the window
// system, started once; every windowed suite has them before its first test.
void StartWindowSystem();
