#include "qt/ButtonPeer.h"

#include "qt/ChildPeer.h"
#include "qt/Convert.h"
#include "qt/Dispatch.h"

#include <QSignalBlocker>

namespace chsl::qt {

QtButtonPeer::QtButtonPeer(TButton& button, QWidget* parent)
    : QPushButton(parent), FButton(&button) {
    const QSignalBlocker block(this);
    setAutoDefault(false); // the form's dialog keys decide what Enter clicks
    setFocusPolicy(button.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    setCursor(Qt::ArrowCursor); // not the form's sizing cursor: a window of its own
    MirrorChildCommon(*this, button);
    Sync(TPeerSync::Caption);
    Sync(TPeerSync::ButtonFlags);
    connect(this, &QAbstractButton::clicked, this, [this] {
        Forward([&] {
            if (FButton) FButton->Click();
        });
    });
}

void QtButtonPeer::Sync(TPeerSync what) {
    if (!FButton) return;
    const QSignalBlocker block(this);
    switch (what) {
    case TPeerSync::Caption:
        setText(ToQString(FButton->Caption()));
        break; // Qt reads "&" as we do
    case TPeerSync::ButtonFlags:
        setDefault(FButton->Default());
        break;
    default:
        SyncChildCommon(*this, *FButton, what);
        break;
    }
}

void QtButtonPeer::Invalidate(const TRect* rect) {
    rect ? update(ToQRect(*rect)) : update();
}

void QtButtonPeer::Destroy() {
    FButton = nullptr;
    QtDispatch::DisposeWidget(this);
}

} // namespace chsl::qt
