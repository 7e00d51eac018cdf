#include "controls/Published.h"
#include "controls/StdCtrls.h"

namespace chsl::controls {

const TClassInfo& TEdit::StaticClass() {
    TClassBuilder<TEdit> b("TEdit", &TWinControl::StaticClass());
    b.Creatable();
    static const TClassInfo info =
        PublishBounds(b)
            .Prop("Enabled", &TControl::Enabled, &TControl::SetEnabled)
            .Prop("Font", &TControl::Font, &TControl::Font)
            .Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
            .Prop("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
            .Prop("Text", &TEdit::Text, &TEdit::SetText)
            .Prop("TextHint", &TEdit::TextHint, &TEdit::SetTextHint)
            .Prop("Visible", &TControl::Visible, &TControl::SetVisible)
            .Prop("OnChange", &TEdit::OnChange, &TEdit::OnChange)
            .Build();
    return info;
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetTabStopDefault(true);
    SetBounds(0, 0, 121, 21);
}

TEdit::~TEdit() {
    DestroyPeer();
}

void TEdit::SetText(const AnsiString& v) {
    if (v == FText) return;
    FText = v;
    SyncPeer(TPeerSync::Caption);
}

void TEdit::SetTextHint(const AnsiString& v) {
    if (v == FTextHint) return;
    FTextHint = v;
    SyncPeer(TPeerSync::Caption);
}

TPeerPtr<TControlPeer> TEdit::MakePeer(TWidgetset& ws) {
    return ws.CreateEditPeer(*this);
}

} // namespace chsl::controls
