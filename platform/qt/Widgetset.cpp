// The Qt implementation of the controls' widgetset: the application object, the event loop,
// message boxes, screen and text metrics, and painting for canvases.

#include "qt/QtWidgetset.h"

#include "controls/Coord.h"
#include "controls/Forms.h"
#include "qt/ButtonPeer.h"
#include "qt/ChildPeer.h"
#include "qt/Convert.h"
#include "qt/Dispatch.h"
#include "qt/EditPeer.h"
#include "qt/FontWarmUp.h"
#include "qt/FormAccessible.h"
#include "qt/FormPeer.h"
#include "qt/LabelPeer.h"
#include "qt/ListBoxPeer.h"
#include "qt/NativeWatch.h"
#include "qt/PaintContext.h"
#include "qt/TextViewPeer.h"
#include "qt/TimerPeer.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSizeGrip>
#include <QThread>

#include <atomic>
#include <cmath>
#include <vector>

namespace chsl::qt {

namespace {

class QtWidgetset final : public TWidgetset {
public:
    void Initialize(int* argc, char** argv) override { EnsureApplication(argc, argv); }

    TPeerPtr<TFormPeer> CreateFormPeer(TForm& form) override {
        EnsureApplication();
        return TPeerPtr<TFormPeer>(new QtFormPeer(form));
    }
    TPeerPtr<TControlPeer> CreateLabelPeer(TLabel& label) override {
        return TPeerPtr<TControlPeer>(new QtLabelPeer(label, PeerWidget(label.Parent())));
    }
    TPeerPtr<TControlPeer> CreateButtonPeer(TButton& button) override {
        return TPeerPtr<TControlPeer>(new QtButtonPeer(button, PeerWidget(button.Parent())));
    }
    TPeerPtr<TListBoxPeer> CreateListBoxPeer(TListBox& list) override {
        return TPeerPtr<TListBoxPeer>(new QtListBoxPeer(list, PeerWidget(list.Parent())));
    }
    TPeerPtr<TControlPeer> CreateEditPeer(TEdit& edit) override {
        return TPeerPtr<TControlPeer>(new QtEditPeer(edit, PeerWidget(edit.Parent())));
    }
    TPeerPtr<TTimerPeer> CreateTimerPeer(TTimer& timer) override {
        EnsureApplication();
        return TPeerPtr<TTimerPeer>(new QtTimerPeer(timer));
    }

    void ProcessMessages() override {
        EnsureApplication();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        DeleteDisposedWidgets();
    }
    void HandleMessage() override {
        EnsureApplication();
        if (!WaitAndProcess() && Application && !Application->Terminated())
            Application->Terminate(); // QCoreApplication::exit ends the program as quit does
        DeleteDisposedWidgets();
    }
    void Wake() override {
        if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
    }
    void CallsQueued() override { QueuedCalls::Post(); }
    // Qt's own main loop, so that QCoreApplication::quit reaches the program (it does nothing
    // without one). done() is looked at whenever the loop is about to wait.
    void RunMainLoop(const std::function<bool()>& done) override {
        EnsureApplication();
        if (done()) return;
        const QMetaObject::Connection check = QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&done] {
                if (done()) QCoreApplication::exit(0);
            });
        QApplication::exec();
        QObject::disconnect(check);
    }
    // Ends Qt's main loop too, whether the program's or a Qt host's own.
    void Quit() override {
        Wake();
        if (QCoreApplication::instance()) QCoreApplication::exit(0);
    }

    int MessageBox(TWinControl* owner, std::string_view text, std::string_view caption,
                   UINT type) override;
    TSize ScreenSize() override {
        EnsureApplication();
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? TSize{s->geometry().width(), s->geometry().height()} : TSize{1024, 768};
    }
    TSize TextExtent(const TFont& font, std::string_view text) override {
        EnsureApplication();
        return TextExtentWithoutOverflow(ToQFont(font), ToQString(text));
    }

    void FillRect(TPaintContext& pc, const TRect& r, TColor color) override {
        auto& c = static_cast<QtPaintContext&>(pc);
        c.Painter.fillRect(ToQRect(r), ToQColor(color, c.Widget.palette()));
    }
    void TextOut(TPaintContext& pc, int x, int y, const TFont& font,
                 std::string_view text) override {
        auto& c = static_cast<QtPaintContext&>(pc);
        c.Painter.setFont(ToQFont(font));
        c.Painter.setPen(ToQColor(font.Color(), c.Widget.palette()));
        const QFontMetrics fm(c.Painter.font());
        c.Painter.drawText(x, y + fm.ascent(), ToQString(text));
    }
    // The desktop style's size grip, filling the rectangle.
    bool DrawFrameControl(TPaintContext& pc, const TRect& r, UINT type, UINT state) override {
        if (type != DFC_SCROLL || state != DFCS_SCROLLSIZEGRIP) return false;
        auto& c = static_cast<QtPaintContext&>(pc);
        QStyleOptionSizeGrip opt;
        opt.initFrom(&c.Widget);
        opt.rect = ToQRect(r);
        opt.corner = Qt::BottomRightCorner;
        c.Widget.style()->drawControl(QStyle::CE_SizeGrip, &opt, &c.Painter, &c.Widget);
        return true;
    }

    void Shutdown() override { QtDispatch::Shutdown(); }

private:
    // Waits for events and processes them, as processEvents(WaitForMoreEvents) does, inside an
    // event loop of its own: QCoreApplication::exit (unlike quit, which sends an event that
    // QuitWatcher sees) only marks the running event loops as ended, so a loop of ours is how
    // the wait learns of it. False when the program's event loops were told to exit, before the
    // wait or during it. The loop ends itself when it is about to wait a second time; ending a
    // loop wakes the event dispatcher, and the pass without waiting afterwards takes that
    // wake-up, so the next wait waits.
    static bool WaitAndProcess() {
        bool endedHere = false;
        {
            QEventLoop loop;
            const int level = QThread::currentThread()->loopLevel() + 1;
            int waits = 0;
            QObject::connect(QAbstractEventDispatcher::instance(),
                             &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                 // A nested loop's waits (a message box's) are not ours.
                                 if (QThread::currentThread()->loopLevel() != level) return;
                                 if (++waits < 2 || endedHere) return;
                                 endedHere = true;
                                 loop.exit();
                             });
            // Entering a loop drops the quit requests posted from other threads; they are
            // delivered first.
            QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::Quit);
            loop.exec();
        }
        if (endedHere) QCoreApplication::processEvents(QEventLoop::AllEvents);
        return endedHere;
    }

    // Qt's metrics are 32-bit fixed point (26.6): a line of a font above some thousands of
    // pixels, and an advance beyond 2^25 pixels, wrap round to nonsense. So a larger font is
    // measured at kExactPixels and scaled, and a text that could be that wide is measured in
    // parts, until it is wider than any control can be. Below both limits it is one
    // measurement, Qt's own.
    static TSize TextExtentWithoutOverflow(QFont font, const QString& text) {
        constexpr int kExactPixels = 4096;
        constexpr int64_t kSafeAdvance = int64_t{1} << 24;
        const int pixels = font.pixelSize();
        const double scale = pixels > kExactPixels ? double(pixels) / kExactPixels : 1.0;
        if (pixels > kExactPixels) font.setPixelSize(kExactPixels);
        const QFontMetrics fm(font);
        const int64_t widest = std::max(1, fm.maxWidth());
        const qsizetype part = static_cast<qsizetype>(std::max<int64_t>(1, kSafeAdvance / widest));
        int64_t width = 0;
        for (qsizetype at = 0; at < text.size() && width * scale <= MaxCoord;) {
            qsizetype n = std::min(part, text.size() - at);
            if (n > 1 && at + n < text.size() && text[at + n].isLowSurrogate())
                --n; // a surrogate pair stays whole
            width += fm.horizontalAdvance(text.mid(at, n));
            at += n;
        }
        return {ClampSize(std::llround(width * scale)),
                ClampSize(std::llround(fm.height() * scale))};
    }

    // Widgets disposed of inside a call into the model wait for deleteLater; with no such
    // call under way none of them is inside an event any more, so they go now. (Qt's own
    // rules would keep some of them until the application's main loop returns.)
    static void DeleteDisposedWidgets() {
        if (!QtDispatch::Scope::Active())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The QApplication lives until the process ends; Qt keeps argc and argv for that long.
    static void EnsureApplication(int* argc = nullptr, char** argv = nullptr) {
        if (QCoreApplication::instance()) return WatchQuit(), WatchNativeWindows();
        static int ownArgc = 1;
        static std::vector<char> name;
        static char* ownArgv[2] = {nullptr, nullptr};
        if (!argc || *argc < 1 || !argv) {
            const AnsiString title = Application ? Application->Title() : AnsiString("program");
            name.assign(title.begin(), title.end());
            name.push_back('\0');
            ownArgv[0] = name.data();
            argc = &ownArgc;
            argv = ownArgv;
        }
        StartFontWarmUp(); // beside the platform plugin's start, unless the program began it
        new QApplication(*argc, argv);
        AwaitFontWarmUp();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        WatchQuit();
        WatchNativeWindows();
        QueuedCalls::Start();
    }

    // The calls that other threads queue (TApplication::QueueCall) reach the user-interface
    // thread as one posted event at a time, which any event loop delivers; until the
    // application object exists, they wait, and its creation posts the first event.
    class QueuedCalls : public QObject {
    public:
        static void Start() {
            auto* receiver = new QueuedCalls;
            receiver->setParent(QCoreApplication::instance());
            gReceiver.store(receiver);
            Post(); // for the calls queued before the application object was made
        }
        // Thread-safe. One event waits at a time; the calls queued after it was delivered get
        // the next.
        static void Post() {
            QueuedCalls* receiver = gReceiver.load();
            if (!receiver || gPosted.exchange(true)) return;
            QCoreApplication::postEvent(receiver, new QEvent(Type()));
        }

    private:
        static QEvent::Type Type() {
            static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
            return type;
        }
        bool event(QEvent* e) override {
            if (e->type() != Type()) return QObject::event(e);
            gPosted.store(false);
            Forward([] { TApplication::RunQueuedCalls(); });
            return true;
        }
        static inline std::atomic<QueuedCalls*> gReceiver{nullptr};
        static inline std::atomic<bool> gPosted{false};
    };

    // A request to quit Qt's main loop (QCoreApplication::quit) ends the program: it
    // terminates the application, which ends every modal run with mrCancel.
    class QuitWatcher : public QObject {
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Quit && o == QCoreApplication::instance() && Application &&
                !Application->Terminated())
                Application->Terminate();
            return false;
        }
    };
    static void WatchQuit() {
        static QPointer<QuitWatcher> watcher;
        if (watcher) return;
        watcher = new QuitWatcher;
        watcher->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
};

QMessageBox::Icon IconOf(UINT type) {
    switch (type & 0xF0u) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(UINT type) {
    switch (type & 0x0Fu) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case 3:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; // MB_YESNOCANCEL
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int QtWidgetset::MessageBox(TWinControl* owner, std::string_view text, std::string_view caption,
                            UINT type) {
    EnsureApplication();
    TForm* form = owner ? owner->ParentForm() : nullptr;
    QMessageBox box(IconOf(type), ToQString(caption), ToQString(text), ButtonsOf(type),
                    PeerWidget(form));
    box.setWindowModality(Qt::ApplicationModal);
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

} // namespace

void InstallQtWidgetset() {
    static QtWidgetset* const instance = new QtWidgetset; // never destroyed: see TGlobals
    InstallFormAccessibility();
    SetTextViewPeerMaker(&QtTextViewPeer::Make);
    SetWidgetset(instance);
}

} // namespace chsl::qt
