#pragma once
// The Qt host window behind qt/QtHost.h: a widget's window standing as the owner of forms.

#include "controls/Forms.h"
#include "rtl/Namespaces.h"

#include <QPointer>
#include <QWidget>

namespace chsl::qt {

class QtHostLink;

class TQtHostWindow final : public THostWindow {
public:
    explicit TQtHostWindow(QWidget* window);
    ~TQtHostWindow() override;
    QWidget* Window() const { return FWindow; }
    std::optional<TRect> ShownFrame() const override;

private:
    friend class QtHostLink;
    QPointer<QWidget> FWindow;
    QtHostLink* FLink; // a child of the window: destroys this component with it
};

// The window a form is a dialog of: its owner's, while that window is shown; else null.
QWidget* ShownHostWindowOf(const TForm& form);
// Whether a form's owner is a host window (shown or not).
bool HasHostWindow(const TForm& form);

} // namespace chsl::qt
