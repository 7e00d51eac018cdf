/*
 * Links the controls to Qt for the tests: it looks up widgets and native windows, reads what list
 * views hold, waits for windows and drains events. A global test environment starts the window
 * system before the first test, since the rest depends on it.
 */
#include "support/Windows.h"

#include "qt/ChildPeer.h"
#include "qt/QtWidgetset.h"

#include <algorithm>

#include <QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

QWidget* WidgetOf(const TControl* c) {
    return c ? PeerWidget(c) : nullptr;
}

QWindow* WindowOf(QWidget* topLevel) {
    topLevel->winId();
    return topLevel->windowHandle();
}

QWindow* WindowOf(TForm& form) {
    form.HandleNeeded();
    return WindowOf(WidgetOf(&form));
}

QListView* ListView(const TListBox* list) {
    return qobject_cast<QListView*>(WidgetOf(list));
}

std::vector<QWidget*> TopLevels(const QString& title) {
    std::vector<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->windowTitle() == title) found.push_back(w);
    return found;
}

QWidget* ShownTopLevel(const QString& title) {
    QWidget* shown = nullptr;
    for (QWidget* w : TopLevels(title)) {
        if (!w->isVisible()) continue;
        // A non-fatal check: with two shown, the test fails but the loop goes on and the last one
        // found is returned.
        EXPECT_EQ(shown, nullptr) << "two windows titled " << title.toStdString() << " are shown";
        shown = w;
    }
    return shown;
}

QStringList RowsShown(QAbstractItemView* view) {
    QStringList rows;
    const QAbstractItemModel* m = view->model();
    // Read from the model, so rows scrolled out of sight are included.
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->data(m->index(r, 0), Qt::DisplayRole).toString();
    return rows;
}

int CurrentRow(QAbstractItemView* view) {
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

std::vector<int> SelectedRows(QAbstractItemView* view) {
    std::vector<int> rows;
    for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
        rows.push_back(i.row());
    // The selection model promises no row order, so sorting makes results comparable.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool WaitUntilUp(QWidget* topLevel) {
    if (!topLevel) {
        ADD_FAILURE() << "no window to wait for";
        return false;
    }
    QWindow* window = WindowOf(topLevel);
    // Activation is waited for only once the window is exposed.
    const bool up = QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window);
    if (!up)
        ADD_FAILURE() << "the window " << topLevel->windowTitle().toStdString()
                      << " did not come up";
    return up;
}

bool WaitUntilUp(TForm& form) {
    // Called for its side effect: the form's handle must exist before WidgetOf looks up the
    // widget.
    WindowOf(form);
    return WaitUntilUp(WidgetOf(&form));
}

void ShowAndWait(TForm& form) {
    form.Show();
    WaitUntilUp(form);
}

void Pump() {
    // Rounds repeat because each step can cause more work: a deletion carried out in round one may
    // post events that round two delivers. The count is fixed, so events that keep reposting
    // themselves cannot hang a test.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        // processEvents can leave deferred deletions pending, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void StartWindowSystem() {
    // Qt reads this variable when its application object is constructed, so it is set before
    // anything else.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallQtWidgetset();
    Application->Initialize();
}

namespace {
// The window system is up before any test creates a timer or a window.
class WindowSystem : public testing::Environment {
    void SetUp() override { StartWindowSystem(); }
};
// The variable exists only so that its initialiser registers the environment before the tests run.
// GoogleTest owns the object and deletes it.
const auto* const kWindowSystem = testing::AddGlobalTestEnvironment(new WindowSystem);
} // namespace
