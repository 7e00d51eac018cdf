/*
 * Holds an edit control's text, hint and info text as plain data and mirrors them to the peer when
 * one exists. Each of the three text setters compares first and stores before it syncs, so an
 * equal value costs nothing and the peer reads the new one. All three report under
 * TPeerSync::Caption, so a peer handling that must refresh every one of them.
 */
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

struct TEdit::Fields {
    AnsiString TextHint;
    TGuarded<TListBox> ListBox;
    AnsiString InfoText;
};

TEdit::TEdit(TComponent* owner) : TWinControl(owner), F(std::make_unique<Fields>()) {
    SetTabStopDefault(true);
    SetBounds(0, 0, 121, 21);
}

const AnsiString& TEdit::TextHint() const {
    return F->TextHint;
}

TListBox* TEdit::ListBox() const {
    return F->ListBox.Get();
}

void TEdit::SetListBox(TListBox* v) {
    // Kept through a guard, not owned: ListBox() gives null once the list box is destroyed.
    F->ListBox = v;
}

TEdit::~TEdit() {
    // The peer refers to this control, so it goes while FText and F still exist.
    DestroyPeer();
}

void TEdit::SetText(const AnsiString& v) {
    if (v == FText) return;
    FText = v;
    SyncPeer(TPeerSync::Caption);
}

void TEdit::SetTextHint(const AnsiString& v) {
    if (v == F->TextHint) return;
    F->TextHint = v;
    SyncPeer(TPeerSync::Caption);
}

const AnsiString& TEdit::InfoText() const {
    return F->InfoText;
}

void TEdit::SetInfoText(const AnsiString& v) {
    if (v == F->InfoText) return;
    F->InfoText = v;
    SyncPeer(TPeerSync::Caption);
}

TPeerPtr<TControlPeer> TEdit::MakePeer(TWidgetset& ws) {
    return ws.CreateEditPeer(*this);
}

} // namespace chsl::controls
