#include "qt/NativeWatch.h"

#include "qt/FormPeer.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xproto.h>

namespace chsl::qt {

namespace {

// The head of an XInput 2 device event (XIDeviceEvent on the wire); a button press is
// event type 4. Declared here to need no XInput headers.
struct TXI2DeviceEvent {
    uint8_t response_type;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t event_type;
    uint16_t deviceid;
    uint32_t time;
    uint32_t detail;
    xcb_window_t root;
    xcb_window_t event;
};
constexpr uint16_t kXI2ButtonPress = 4;

QWidget* TopLevelOfNativeWindow(xcb_window_t id) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->testAttribute(Qt::WA_WState_Created) && w->internalWinId() == id) return w;
    return nullptr;
}

QWidget* TopLevelOfWindow(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (window && w->windowHandle() == window) return w;
    return nullptr;
}

// Runs f on the peer once the window system's event has been handled.
template <class F> void Later(QtFormPeer* peer, F f) {
    QPointer<QtFormPeer> alive(peer);
    QMetaObject::invokeMethod(
        peer,
        [alive, f] {
            if (alive) f(*alive);
        },
        Qt::QueuedConnection);
}

class X11Watch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
        case XCB_DESTROY_NOTIFY:
            Destroyed(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
            break;
        case XCB_BUTTON_PRESS:
            Pressed(static_cast<const xcb_button_press_event_t*>(message)->event);
            break;
        case XCB_GE_GENERIC: // Qt takes the pointer through XInput 2
            if (const auto* xi = static_cast<const TXI2DeviceEvent*>(message);
                xi->event_type == kXI2ButtonPress)
                Pressed(xi->event);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Our own windows are destroyed with their widgets, which are gone (or carry a new
    // native window) by the time the notice arrives; a match is someone else's doing.
    static void Destroyed(xcb_window_t id) {
        if (auto* peer = qobject_cast<QtFormPeer*>(TopLevelOfNativeWindow(id)))
            Later(peer, [](QtFormPeer& p) { p.NativeWindowLost(); });
    }
    static void Pressed(xcb_window_t id) { ReturnToModal(TopLevelOfNativeWindow(id)); }
};

} // namespace

void ReturnToModal(QWidget* blocked) {
    auto* modal = qobject_cast<QtFormPeer*>(QApplication::activeModalWidget());
    if (!modal || !blocked || blocked == modal || blocked->isAncestorOf(modal)) return;
    if (blocked->windowModality() != Qt::NonModal) return; // not blocked by it
    Later(modal, [](QtFormPeer& p) { p.BringToFront(); });
}

void WatchNativeWindows() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        // Lives as long as the process (held here, so that a host's own QApplication, which
        // is destroyed before the process ends, leaves it reachable rather than leaked).
        static X11Watch* const watch = new X11Watch;
        QCoreApplication::instance()->installNativeEventFilter(watch);
    } else if (platform == QLatin1String("wayland")) {
        // Wayland passes a client no input for a window that a modal one blocks, but the
        // compositor still gives such a window the focus when the user clicks it.
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp,
                         [](QWindow* focused) { ReturnToModal(TopLevelOfWindow(focused)); });
    }
}

} // namespace chsl::qt
