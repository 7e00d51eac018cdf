/*
 * Acts inside modal runs, whose start call returns only when the run is over. A polling timer,
 * served by the run's own event loop, looks for the window and calls the test's action; a second
 * timer ends a run that lasts too long. RunModal and the title overload merely supply a finder and
 * a starter.
 */
#include "support/Modal.h"

#include "support/Windows.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

void EndModalRuns() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w)) box->done(QMessageBox::Ok);
    // Nested runs are all ended here, not just the innermost one.
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->InModalRun()) Screen->Forms(i)->SetModalResult(mrAbort);
}

Reaper::Reaper(int ms, std::function<void()> end) {
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [end = std::move(end), ms] {
        ADD_FAILURE() << "the run did not end within " << ms << " ms";
        end();
    });
    FTimer.start(ms);
}

void WithModalWindow(const std::function<QWidget*()>& find, const std::function<void()>& start,
                     const std::function<void(QWidget* window)>& whileUp, int reapMs) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = find();
        if (!w || !w->isVisible() || !WindowOf(w)->isExposed()) return;
        // Stopped before the action: if whileUp runs an event loop itself, another tick would call
        // it a second time.
        poll.stop();
        ran = true;
        whileUp(w);
    });
    // With polling stopped, a window that comes up after the reaping is not acted on, and the
    // check of `ran` still fails.
    const Reaper reaper(reapMs, [&poll] {
        poll.stop();
        EndModalRuns();
    });
    poll.start();
    start();
    EXPECT_TRUE(ran) << "the modal window did not come up";
}

void WithModalWindow(const QString& title, const std::function<void()>& start,
                     const std::function<void(QWidget* window)>& whileUp, int reapMs) {
    SCOPED_TRACE("the window titled \"" + title.toStdString() + "\"");
    WithModalWindow([&title] { return ShownTopLevel(title); }, start, whileUp, reapMs);
}

int RunModal(TForm& form, const std::function<void()>& whileUp, int reapMs) {
    int result = mrNone;
    WithModalWindow([&form] { return WidgetOf(&form); }, [&] { result = form.ShowModal(); },
                    [&](QWidget*) { whileUp(); }, reapMs);
    return result;
}
