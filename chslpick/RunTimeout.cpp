#include "chslpick/RunTimeout.h"

RunTimeout::RunTimeout(TChooselet& chooser, std::optional<unsigned> ms) : FChooser(chooser) {
    FTimer.SetEnabled(ms.has_value());
    FTimer.SetInterval(ms.value_or(0));
    FTimer.SetOnTimer(TNotifyEvent(this, &RunTimeout::Expire));
}

// Hide ends a modal run with mrCancel, unless a choice was made just before; a modeless
// window is destroyed, which ends its loop.
void RunTimeout::Expire(TObject*) {
    FTimer.SetEnabled(false);
    FExpired = true;
    FChooser.Hide();
}
