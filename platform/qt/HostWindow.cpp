#include "qt/HostWindow.h"

#include "qt/QtHost.h"

namespace chsl::qt {

// Lives as a child of the host's window; Qt deletes it with the window, and it deletes the
// component that stands for the window (and so the choosers and forms the component owns).
class QtHostLink final : public QObject {
public:
    QtHostLink(TQtHostWindow* host, QWidget* window) : QObject(window), FHost(host) {}
    ~QtHostLink() override {
        if (!FHost) return;
        FHost->FLink = nullptr;
        delete FHost;
    }
    TQtHostWindow* FHost;
};

TQtHostWindow::TQtHostWindow(QWidget* window)
    : THostWindow(nullptr), FWindow(window), FLink(new QtHostLink(this, window)) {}

TQtHostWindow::~TQtHostWindow() {
    DestroyComponents(); // the owned forms go while the window is still there
    if (FLink) {
        FLink->FHost = nullptr;
        delete FLink;
    }
}

std::optional<TRect> TQtHostWindow::ShownFrame() const {
    const QWidget* w = FWindow;
    if (!w || !w->isVisible() || w->isMinimized()) return std::nullopt;
    const QRect f = w->frameGeometry();
    return TRect{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
}

THostWindow* HostWindow(QWidget* widget) {
    if (!widget) return nullptr;
    QWidget* window = widget->window();
    for (QObject* child : window->children())
        if (auto* link = dynamic_cast<QtHostLink*>(child)) return link->FHost;
    return new TQtHostWindow(window);
}

bool HasHostWindow(const TForm& form) {
    return dynamic_cast<const TQtHostWindow*>(form.Owner()) != nullptr;
}

QWidget* ShownHostWindowOf(const TForm& form) {
    const auto* host = dynamic_cast<const TQtHostWindow*>(form.Owner());
    return host && host->ShownFrame() ? host->Window() : nullptr;
}

} // namespace chsl::qt
