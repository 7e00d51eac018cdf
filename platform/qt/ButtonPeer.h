#pragma once
// The peer of a push button. Its click (mouse, Space, accelerator) clicks the model's button;
// Enter and Esc reach it through its form's dialog keys.

#include "controls/StdCtrls.h"
#include "rtl/Namespaces.h"

#include <QPushButton>

namespace chsl::qt {

class QtButtonPeer : public QPushButton, public TControlPeer {
    Q_OBJECT
public:
    QtButtonPeer(TButton& button, QWidget* parent);
    void Sync(TPeerSync what) override;
    void Invalidate(const TRect* rect) override;
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    bool Focused() const override { return hasFocus(); }
    void Destroy() override;

private:
    TButton* FButton;
};

} // namespace chsl::qt
