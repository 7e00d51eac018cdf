#pragma once
// What every child control's peer mirrors the same way: bounds (in the parent's client
// coordinates), visibility, enabled state, font and the font's colour, and the accessible name.

#include "controls/Controls.h"
#include "rtl/Namespaces.h"

class QWidget;

namespace chsl::qt {

// The peer widget of a control, or null when it has none (or no Qt one).
QWidget* PeerWidget(const TControl* c);
// Mirrors one kind of change; false when the change is not one of these.
bool SyncChildCommon(QWidget& w, const TControl& c, TPeerSync what);
// Mirrors all of them, for a new peer.
void MirrorChildCommon(QWidget& w, const TControl& c);

} // namespace chsl::qt
