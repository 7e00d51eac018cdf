#pragma once
// The peer of an edit line: a QLineEdit, accessible with its text and named by its hint (the
// placeholder shown while it is empty). The user's edits reach the model (text first, then
// OnChange); text pushed from the model raises nothing. The keys that move in a list go to the
// edit's linked list box, whose view moves and notifies as for its own keys, and so do the
// marking keys of a list that marks (qt/MarkKeys.h); Enter and Esc reach the form's dialog
// keys.
// The edit's InfoText stands greyed at the right end, where the typed text does not reach,
// and is the line's accessible description.

#include "controls/StdCtrls.h"
#include "rtl/Namespaces.h"

#include <QLineEdit>

namespace chsl::qt {

class QtEditPeer : public QLineEdit, public TControlPeer {
    Q_OBJECT
public:
    QtEditPeer(TEdit& edit, QWidget* parent);
    void Sync(TPeerSync what) override;
    void Invalidate(const TRect* rect) override;
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    bool Focused() const override { return hasFocus(); }
    void Destroy() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void SyncText();
    void SyncInfo();
    TListBox* MarkingList() const; ///< the linked list box when it marks, else null
    bool ForwardToList(QKeyEvent* e);
    TEdit* FEdit;
    QString FInfo;
};

} // namespace chsl::qt
