#include "chslpick/RunTimeout.h"

#include <algorithm>

using Clock = std::chrono::steady_clock;

RunTimeout::RunTimeout(TChooselet& chooser, const PickOptions& o, Clock::time_point start,
                       std::function<void()> beforeClose)
    : FChooser(chooser), FAccepts(o.TimeoutAccepts), FBeforeClose(std::move(beforeClose)) {
    FTimer.SetEnabled(o.TimeoutMs.has_value());
    if (!o.TimeoutMs) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        start + std::chrono::milliseconds(*o.TimeoutMs) - Clock::now());
    FTimer.SetInterval(static_cast<unsigned>(std::max<long long>(left.count(), 1)));
    FTimer.SetOnTimer(TNotifyEvent(this, &RunTimeout::Expire));
}

// Hide ends a modal run with mrCancel, unless a choice was made just before (or accepting,
// the result set here); a modeless window is destroyed, which ends its loop.
void RunTimeout::Expire(TObject*) {
    FTimer.SetEnabled(false);
    FExpired = true;
    if (FBeforeClose) FBeforeClose();
    TSelectForm* form = FChooser.Running() ? FChooser.FormInstance() : nullptr;
    if (FAccepts && form && form->ModalResult() == mrNone) form->SetModalResult(mrOk);
    FChooser.Hide();
}
