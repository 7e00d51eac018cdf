#pragma once
// --timeout: once the time has passed, the chooser's window closes as Cancel closes it, in a
// modal run and in a modeless one alike; the run then ends with exit status 5.

#include "Chslet/Chslet.h"
#include "controls/ExtCtrls.h"

#include <optional>

class RunTimeout : public TObject {
public:
    // Counts from now; no time given: never expires.
    RunTimeout(TChooselet& chooser, std::optional<unsigned> ms);
    bool Expired() const { return FExpired; }

private:
    void Expire(TObject* sender);
    TChooselet& FChooser;
    TTimer FTimer{nullptr};
    bool FExpired = false;
};
