#pragma once
// chslpick's exit statuses, and the error of a run that failed inside the window system.

#include <stdexcept>

constexpr int kExitChosen = 0;
constexpr int kExitCancelled = 1;
constexpr int kExitError = 2;
constexpr int kExitTimeout = 5; // as the GTK dialog tool has it
// --button and --key: each action exits with a status of its own in this range.
constexpr int kExitFirstAction = 10;
constexpr int kExitLastAction = 99;

// An error raised inside the window system's event handling during a run. Exit status 2.
class ERunFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
