#pragma once
// The peer of a timer: a QTimer that counts the model's Interval while the model runs and
// raises the model's OnTimer through the dispatch guard.

#include "controls/ExtCtrls.h"
#include "rtl/Namespaces.h"

#include <QTimer>

namespace chsl::qt {

class QtTimerPeer : public QTimer, public TTimerPeer {
    Q_OBJECT
public:
    explicit QtTimerPeer(TTimer& timer);
    void Sync() override;
    void Destroy() override;

private:
    void Fire();
    TTimer* FTimer; // null once the model let go
};

} // namespace chsl::qt
