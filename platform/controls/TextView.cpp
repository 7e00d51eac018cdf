/*
 * Keeps a text together with its parsed styled form and tells the peer when they change. Peers
 * come from an installed maker function rather than from the widgetset; without one, MakePeer
 * returns null.
 */
#include "controls/TextView.h"

#include "controls/Published.h"

namespace chsl::controls {

namespace {
TTextViewPeerMaker& PeerMaker() {
    static TTextViewPeerMaker maker = nullptr;
    return maker;
}
} // namespace

void SetTextViewPeerMaker(TTextViewPeerMaker maker) {
    PeerMaker() = maker;
}

const TClassInfo& TTextView::StaticClass() {
    TClassBuilder<TTextView> b("TTextView", &TWinControl::StaticClass());
    static const TClassInfo info =
        PublishBounds(b).Prop("Visible", &TControl::Visible, &TControl::SetVisible).Build();
    return info;
}

TTextView::TTextView(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 89);
}

TTextView::~TTextView() {
    // The peer goes while the text members it may read still exist.
    DestroyPeer();
}

void TTextView::SetText(const AnsiString& v) {
    if (v == FText) return;
    FText = v;
    // Parsed before the sync, so the peer finds the new styled text.
    FStyled = ParseAnsiText(FText);
    SyncPeer(TPeerSync::Caption);
}

TPeerPtr<TControlPeer> TTextView::MakePeer(TWidgetset&) {
    return PeerMaker() ? PeerMaker()(*this) : nullptr;
}

} // namespace chsl::controls
