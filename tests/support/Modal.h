#pragma once
// Modal runs in the windowed tests: the one place that waits for a modal window to come up,
// acts inside the run, and reaps a run that does not end.

#include "controls/Forms.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// How long a modal run may take before the reaper ends it.
constexpr int kReapMs = 10000;

// Ends every modal run still going: message boxes with OK, forms with mrAbort.
void EndModalRuns();

// While it lives: once `ms` have passed, fails the test and calls `end`.
class Reaper {
public:
    explicit Reaper(int ms = kReapMs, std::function<void()> end = EndModalRuns);
    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;

private:
    QTimer FTimer;
};

// A modal run opened by `start`, which returns once the run has ended. `whileUp` runs once,
// inside the run, as soon as `find` gives a window that is shown and exposed (activation is
// not waited for: a window shown again after its close box is not activated on the offscreen
// platform); a window that never comes up fails the test. A run still going after reapMs is reaped.
void WithModalWindow(const std::function<QWidget*()>& find, const std::function<void()>& start,
                     const std::function<void(QWidget* window)>& whileUp, int reapMs = kReapMs);
// The same for the one shown window titled `title`.
void WithModalWindow(const QString& title, const std::function<void()>& start,
                     const std::function<void(QWidget* window)>& whileUp, int reapMs = kReapMs);
// form.ShowModal(), with whileUp run once the form is up; returns the run's result.
int RunModal(TForm& form, const std::function<void()>& whileUp, int reapMs = kReapMs);
