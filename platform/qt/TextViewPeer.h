#pragma once
// The peer of a text view: a read-only QPlainTextEdit in the system's fixed-width font, without
// wrapping, scrolling both ways, with the view's colour runs as character formats. Accessible
// by its name with its text.

#include "controls/TextView.h"
#include "rtl/Namespaces.h"

#include <QPlainTextEdit>

namespace chsl::qt {

class QtTextViewPeer : public QPlainTextEdit, public TControlPeer {
    Q_OBJECT
public:
    QtTextViewPeer(TTextView& view, QWidget* parent);
    void Sync(TPeerSync what) override;
    void Invalidate(const TRect* rect) override;
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    bool Focused() const override { return hasFocus(); }
    void Destroy() override;

    static TPeerPtr<TControlPeer> Make(TTextView& view);

private:
    void SyncText();
    void ApplyFixedFont();
    TTextView* FView;
};

} // namespace chsl::qt
