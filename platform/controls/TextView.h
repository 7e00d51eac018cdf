#pragma once
// TTextView: a read-only, scrollable pane of monospaced text, such as a command's output. Its
// Text may hold a terminal's colour escapes: they show as colours (controls/AnsiText.h), and
// no escape code is ever shown. Assistive technology reads the pane by its AccessibleName and
// reads its text. Internal to the platform and the chooser (not stored in descriptions).

#include "controls/AnsiText.h"
#include "controls/Controls.h"
#include "rtl/Namespaces.h"

namespace chsl::controls {

class TTextView : public TWinControl {
    CHSL_CLASS(TTextView)
public:
    explicit TTextView(TComponent* owner);
    ~TTextView() override;

    /// The text as written, escapes included; its styled form is made once per change.
    const AnsiString& Text() const { return FText; }
    void SetText(const AnsiString& v);
    const TStyledText& Styled() const { return FStyled; }

protected:
    TPeerPtr<TControlPeer> MakePeer(TWidgetset& ws) override;

private:
    AnsiString FText;
    TStyledText FStyled;
};

/// The window system's maker of a text view's peer (the Qt widgetset installs its own); without
/// one the view works as data.
using TTextViewPeerMaker = TPeerPtr<TControlPeer> (*)(TTextView& view);
void SetTextViewPeerMaker(TTextViewPeerMaker maker);

} // namespace chsl::controls
