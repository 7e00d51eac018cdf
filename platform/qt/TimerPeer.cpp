#include "qt/TimerPeer.h"

#include "qt/Dispatch.h"

#include <algorithm>
#include <climits>

namespace chsl::qt {

QtTimerPeer::QtTimerPeer(TTimer& timer) : FTimer(&timer) {
    // A coarse timer may fire up to 5 % early; an interval is a promise not to fire before it
    // (chslpick's --timeout=3 must not cancel at 2.9 s), so the precise kind.
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, &QtTimerPeer::Fire);
    Sync();
}

void QtTimerPeer::Sync() {
    if (!FTimer || !FTimer->Running()) return stop();
    start(static_cast<int>(std::min<unsigned>(FTimer->Interval(), INT_MAX)));
}

// The model goes first: a timeout already queued for this peer finds no one to tell.
void QtTimerPeer::Destroy() {
    FTimer = nullptr;
    if (QtDispatch::ShuttingDown()) return; // left alone, as the windows are
    stop();
    QtDispatch::DisposeObject(this);
}

void QtTimerPeer::Fire() {
    Forward([this] {
        if (FTimer) FTimer->UserTimer();
    });
}

} // namespace chsl::qt
