/*
 * Implements the push button: what it publishes to form descriptions, its initial size and tab
 * stop, and what a click does. Setters store a changed flag and then sync the peer.
 */
#include "controls/Forms.h"
#include "controls/Published.h"
#include "controls/StdCtrls.h"

namespace chsl::controls {

const TClassInfo& TButton::StaticClass() {
    TClassBuilder<TButton> b("TButton", &TWinControl::StaticClass());
    b.Creatable();
    // Default(0) applies to the property just before it, ModalResult, so a result of 0 is not
    // written out. Font passes its getter twice because the builder ignores the setter of a
    // pointer property.
    static const TClassInfo info =
        PublishBounds(b)
            .Prop("Cancel", &TButton::Cancel, &TButton::SetCancel)
            .Prop("Caption", &TControl::Caption, &TControl::SetCaption)
            .Prop("Default", &TButton::Default, &TButton::SetDefault)
            .Prop("Enabled", &TControl::Enabled, &TControl::SetEnabled)
            .Prop("Font", &TControl::Font, &TControl::Font)
            .Prop("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
            .Default(0)
            .Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
            .Prop("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
            .Prop("Visible", &TControl::Visible, &TControl::SetVisible)
            .Prop("OnClick", &TButton::OnClick, &TButton::OnClick)
            .Build();
    return info;
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetTabStopDefault(true);
    SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool v) {
    if (v == FDefault) return;
    FDefault = v;
    SyncPeer(TPeerSync::ButtonFlags);
}

void TButton::SetCancel(bool v) {
    if (v == FCancel) return;
    FCancel = v;
    SyncPeer(TPeerSync::ButtonFlags);
}

void TButton::Click() {
    // The form receives the result before OnClick runs, so a result set by the handler comes
    // later.
    if (TForm* form = ParentForm()) form->SetModalResult(FModalResult);
    OnClick(this);
}

TPeerPtr<TControlPeer> TButton::MakePeer(TWidgetset& ws) {
    return ws.CreateButtonPeer(*this);
}

} // namespace chsl::controls
