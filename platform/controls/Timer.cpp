// TTimer: the model of a timer; its count lives in the widgetset's peer, made on first need.
#include "controls/ExtCtrls.h"

namespace chsl::controls {

const TClassInfo& TTimer::StaticClass() {
    using C = TTimer;
    static const TClassInfo info = TClassBuilder<C>("TTimer", &TComponent::StaticClass())
                                       .Creatable()
                                       .Prop("Enabled", &C::Enabled, &C::SetEnabled)
                                       .Default(1)
                                       .Prop("Interval", &C::Interval, &C::SetInterval)
                                       .Default(1000)
                                       .Prop("OnTimer", &C::OnTimer, &C::SetOnTimer)
                                       .Build();
    return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() = default; // the peer goes with FPeer: nothing is raised after this

void TTimer::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned v) {
    if (v == FInterval) return;
    FInterval = v;
    UpdateTimer();
}

void TTimer::SetOnTimer(const TNotifyEvent& v) {
    FOnTimer = v;
    UpdateTimer();
}

bool TTimer::Running() const {
    return FEnabled && FInterval > 0 && static_cast<bool>(FOnTimer);
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

// A peer once made stays until the timer goes; a stopped one only stops counting.
void TTimer::UpdateTimer() {
    if (IsLoading()) return;
    if (FPeer) return FPeer->Sync();
    if (!Running()) return;
    if (TWidgetset* ws = Widgetset()) FPeer = ws->CreateTimerPeer(*this);
}

} // namespace chsl::controls
