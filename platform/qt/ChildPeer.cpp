/*
 * Copies a control's common state into its Qt widget: all of it through MirrorChildCommon when a
 * peer is built, then one kind at a time as the peer's Sync passes changes on.
 */
#include "qt/ChildPeer.h"

#include "qt/Convert.h"
#include "qt/WidgetLook.h"

#include <QSignalBlocker>
#include <QWidget>

namespace chsl::qt {

QWidget* PeerWidget(const TControl* c) {
    // A cross-cast: the peer interface is no QWidget, but a peer class can inherit both, as
    // QtButtonPeer does.
    return c ? dynamic_cast<QWidget*>(c->Peer()) : nullptr;
}

bool SyncChildCommon(QWidget& w, const TControl& c, TPeerSync what) {
    const QSignalBlocker block(&w);
    switch (what) {
    case TPeerSync::Bounds:
        w.setGeometry(c.Left(), c.Top(), c.Width(), c.Height());
        return true;
    case TPeerSync::Visible:
        w.setVisible(c.Visible());
        return true;
    case TPeerSync::Enabled:
        w.setEnabled(c.Enabled());
        return true;
    case TPeerSync::Font:
        ApplyFont(w, ToQFont(*c.Font()));
        ApplyTextColor(w, c.Font()->Color());
        return true;
    case TPeerSync::AccessibleName: // empty: Qt's name from the widget's own text
        w.setAccessibleName(ToQString(c.AccessibleName()));
        return true;
    default:
        return false;
    }
}

void MirrorChildCommon(QWidget& w, const TControl& c) {
    w.setObjectName(ToQString(c.Name()));
    // Font and bounds go before Visible, so a widget shown here already has its place.
    for (TPeerSync s : {TPeerSync::Font, TPeerSync::Bounds, TPeerSync::Enabled, TPeerSync::Visible,
                        TPeerSync::AccessibleName})
        SyncChildCommon(w, c, s);
}

} // namespace chsl::qt
