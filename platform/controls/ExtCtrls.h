#pragma once
/// @file
/// TTimer: a non-visual component that raises OnTimer at a fixed interval.

#include "classes/Component.h"
#include "classes/Events.h"
#include "controls/Widgetset.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"

namespace chsl::controls {

/// Raises OnTimer each time Interval milliseconds have passed, inside the message dispatch of
/// the user-interface thread (any HandleMessage or ProcessMessages, a modal run's included).
/// It runs while Enabled (default True), Interval (default 1000) is above 0 and OnTimer is
/// assigned, and only with a widgetset installed; without one it keeps its properties as data.
/// Each change of Enabled, Interval or OnTimer starts the count again from that moment. A
/// timer read from a description starts once the description is read. OnTimer may change or
/// destroy its own timer; a destroyed timer raises nothing more, even if its time had come.
class CHSL_API TTimer : public TComponent {
    CHSL_CLASS(TTimer)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    /// Milliseconds; 0 stops the timer. The window system counts at most 2147483647 ms (about
    /// 24.8 days): a longer interval waits that long.
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned v);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(const TNotifyEvent& v);

    /// Whether the timer is set to count: Enabled, Interval above 0 and OnTimer assigned.
    bool Running() const;
    void Loaded() override;

    /// The interval has passed, reported by the widgetset: raises OnTimer.
    void UserTimer() { Timer(); }

protected:
    virtual void Timer() { FOnTimer(this); }

private:
    void UpdateTimer();
    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
    TPeerPtr<TTimerPeer> FPeer;
};

} // namespace chsl::controls
