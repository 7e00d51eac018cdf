/*
 * Mirrors a label into a QLabel: the constructor copies its state once, then Sync copies what
 * changed until Destroy cuts the link.
 */
#include "qt/LabelPeer.h"

#include "qt/ChildPeer.h"
#include "qt/Convert.h"
#include "qt/Dispatch.h"

#include <QSignalBlocker>

namespace chsl::qt {

QtLabelPeer::QtLabelPeer(TLabel& label, QWidget* parent) : QLabel(parent), FLabel(&label) {
    const QSignalBlocker block(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The default, AutoText, would render a caption that looks like HTML as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    MirrorChildCommon(*this, label);
    SyncText();
}

// QLabel would show "&" literally without a buddy: the model resolves the marks.
void QtLabelPeer::SyncText() {
    const QString text = ToQString(FLabel->DisplayText());
    setText(text);
    const AnsiString& name = FLabel->AccessibleName();
    setAccessibleName(name.empty() ? text : ToQString(name));
}

void QtLabelPeer::Sync(TPeerSync what) {
    if (!FLabel) return;
    const QSignalBlocker block(this);
    // Either change redoes both, since the displayed text serves as the accessible name while the
    // label has none of its own.
    if (what == TPeerSync::Caption || what == TPeerSync::AccessibleName)
        SyncText();
    else
        SyncChildCommon(*this, *FLabel, what);
}

void QtLabelPeer::Invalidate(const TRect* rect) {
    rect ? update(ToQRect(*rect)) : update();
}

void QtLabelPeer::Destroy() {
    // Cleared first, so a later Sync returns at once.
    FLabel = nullptr;
    QtDispatch::DisposeWidget(this);
}

} // namespace chsl::qt
