#pragma once
// --timeout: once the time has passed, the chooser's window closes as Cancel closes it, in a
// modal run and in a modeless one alike; the run then ends with exit status 5. The time counts
// from the program's start, so that waiting for the items before the window counts too. With
// --timeout-accepts a modal run ends as OK ends it instead (still with status 5).

#include "Chslet/Chslet.h"
#include "chslpick/Options.h"
#include "controls/ExtCtrls.h"

#include <chrono>
#include <functional>

class RunTimeout : public TObject {
public:
    // Counts from start; no --timeout: never expires. beforeClose runs at the expiry, before
    // the window closes (a modeless run writes its choice there).
    RunTimeout(TChooselet& chooser, const PickOptions& options,
               std::chrono::steady_clock::time_point start, std::function<void()> beforeClose = {});
    bool Expired() const { return FExpired; }

private:
    void Expire(TObject* sender);
    TChooselet& FChooser;
    bool FAccepts;
    std::function<void()> FBeforeClose;
    TTimer FTimer{nullptr};
    bool FExpired = false;
};
