/*
 * Keeps a label's size fitted to its text while AutoSize is on. The constructor, the setters here
 * and Loaded all go through AdjustBounds, which measures DisplayText, the caption with its
 * accelerator marks removed if they are in use, and sets the bounds.
 */
#include "controls/Published.h"
#include "controls/StdCtrls.h"

namespace chsl::controls {

const TClassInfo& TLabel::StaticClass() {
    TClassBuilder<TLabel> b("TLabel", &TControl::StaticClass());
    b.Creatable();
    static const TClassInfo info =
        PublishBounds(b)
            .Prop("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
            .Prop("Caption", &TControl::Caption, &TControl::SetCaption)
            .Prop("Enabled", &TControl::Enabled, &TControl::SetEnabled)
            .Prop("Font", &TControl::Font, &TControl::Font)
            .Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
            .Prop("Visible", &TControl::Visible, &TControl::SetVisible)
            .Build();
    return info;
}

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    // This size stays if AdjustBounds decides not to measure.
    SetBounds(0, 0, 65, 17);
    AdjustBounds();
}

// The character after a mark is copied without being examined, so marks pair up from the left:
// "&&&x" becomes "&x".
AnsiString StripAccelChars(const AnsiString& caption) {
    AnsiString out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        char ch = caption[i];
        if (ch == '&') {
            if (i + 1 == caption.size()) break; // a trailing mark shows nothing
            ch = caption[++i];                  // "&&" shows '&', "&x" shows x
        }
        out += ch;
    }
    return out;
}

AnsiString TLabel::DisplayText() const {
    return FShowAccelChar ? StripAccelChars(Caption()) : Caption();
}

void TLabel::SetAutoSize(bool v) {
    if (v == FAutoSize) return;
    FAutoSize = v;
    AdjustBounds();
}

void TLabel::SetShowAccelChar(bool v) {
    if (v == FShowAccelChar) return;
    FShowAccelChar = v;
    AdjustBounds();
    // The caption itself is unchanged, but the text to show is not, so the peer is told.
    SyncPeer(TPeerSync::Caption);
}

void TLabel::Loaded() {
    TControl::Loaded();
    // AdjustBounds does nothing while loading, so the measuring skipped then is made up here.
    AdjustBounds();
}

// An empty caption still measures one line: its height, and the width of a blank.
void TLabel::AdjustBounds() {
    // Left and Top are kept, so the label grows to the right and downwards.
    if (!FAutoSize || Loading()) return;
    AnsiString text = DisplayText();
    if (text.empty()) text = " ";
    const TSize size = TextExtentOf(*Font(), text);
    SetBounds(Left(), Top(), size.cx, size.cy);
}

TPeerPtr<TControlPeer> TLabel::MakePeer(TWidgetset& ws) {
    return ws.CreateLabelPeer(*this);
}

} // namespace chsl::controls
