#pragma once
// The peer of a label: a QLabel showing the caption with its accelerator marks resolved
// (the same text for assistive technology). Like the desktop's labels it is part of its
// form's surface: the mouse passes through to the form.

#include "controls/StdCtrls.h"
#include "rtl/Namespaces.h"

#include <QLabel>

namespace chsl::qt {

class QtLabelPeer : public QLabel, public TControlPeer {
    Q_OBJECT
public:
    QtLabelPeer(TLabel& label, QWidget* parent);
    void Sync(TPeerSync what) override;
    void Invalidate(const TRect* rect) override;
    void SetFocus() override {}
    bool Focused() const override { return false; }
    void Destroy() override;

private:
    void SyncText();
    TLabel* FLabel;
};

} // namespace chsl::qt
