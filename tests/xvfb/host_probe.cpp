// A small host program for the tests on a real display (Xvfb with a window manager).
//
//   host_probe stress-modal [N]    N modal runs, each ended with Escape once the window is up
//   host_probe stress-modeless [N] N Show / Hide cycles (N: StressCycles() unless given; 200
//                                  in the plain build, where a cycle on a real display costs
//                                  the X server and the window manager far more than the
//                                  program: about 25 ms of processor time)
//   host_probe windows             a main window and one chooser, commanded line by line
//   host_probe qt-host             the same as a plain Qt program: a QWidget window (no
//                                  Application->Initialize, Qt's main loop) owning the chooser
//                                  through qt/QtHost.h, its dialog centred over the window
//
// The stress modes print the resident memory (in the sanitizer build: the allocated bytes)
// after the first 100 cycles and the highest value seen after them, and fail when the two
// differ by more than 2 MiB.
// In the windows mode standard input takes "execute", "show", "hide", "state" and "quit";
// the program answers "result N" when a run ends and "state visible=V built=B" on request.

#include "Chslet/Chslet.h"
#include "qt/ChildPeer.h"
#include "qt/QtHost.h"
#include "support/Stress.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own (sanitizer/allocator_interface.h, not installed with every
// compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer holds freed memory back (quarantine) and keeps its own records, so the
// resident size says little there; the bytes the program has allocated and not freed do.
long MemoryKiB() {
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
}
#else
long MemoryKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}
#endif

void FillItems(TChooselet& c) {
    for (const char* item : {"Audi", "BMW", "Opel", "Volvo", "Saab", "Seat"})
        c.PickItems()->Add(item);
}

QWindow* WindowOf(TForm& form) {
    QWidget* w = PeerWidget(&form);
    return w ? w->windowHandle() : nullptr;
}

// Waits until the window is on the screen and painted, as a user would see it.
void WaitExposed(TForm& form) {
    for (int i = 0; i < 2000; ++i) {
        QWindow* w = WindowOf(form);
        if (w && w->isExposed()) break;
        Application->ProcessMessages();
        usleep(500);
    }
    Application->ProcessMessages();
}

int Stress(bool modal, int cycles) {
    TComponent owner(nullptr);
    auto* chooser = new TChooselet(&owner);
    FillItems(*chooser);
    chooser->SetShowTitle(true);
    chooser->SetTitle("Pick one");
    long base = 0, peak = 0;
    for (int i = 1; i <= cycles; ++i) {
        if (modal) {
            // Escape reaches the dialog once the window manager has made it active.
            QTimer escape;
            QObject::connect(&escape, &QTimer::timeout, [&] {
                TSelectForm* f = chooser->FormInstance();
                if (QWindow* w = f ? WindowOf(*f) : nullptr; w && w->isExposed())
                    QTest::keyClick(w, Qt::Key_Escape);
            });
            escape.start(5);
            if (chooser->Execute() != mrCancel) return std::puts("a run did not end with 2"), 1;
        } else {
            chooser->Show();
            WaitExposed(*chooser->FormInstance());
            chooser->Hide();
            Application->ProcessMessages();
        }
        if (i == 100) base = MemoryKiB();
        if (i > 100) peak = std::max(peak, MemoryKiB());
    }
    std::printf("cycles %d kib_after_100 %ld peak_kib_after %ld growth_kib %ld\n", cycles, base,
                peak, peak - base);
    return peak - base > 2048 ? 1 : 0;
}

// ---- the windows mode

// Commands from standard input, line by line, to one chooser.
class Probe : public TObject {
public:
    explicit Probe(TChooselet* chooser) : Chooser(chooser) {
        FillItems(*Chooser);
        QObject::connect(&Input, &QSocketNotifier::activated, [this] { Command(); });
    }
    TChooselet* Chooser;
    QSocketNotifier Input{STDIN_FILENO, QSocketNotifier::Read};

private:
    // Every line that has arrived: several may come in one read.
    void Command() {
        char chunk[256];
        const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) return Do("quit");
        Pending.append(chunk, static_cast<size_t>(n));
        for (size_t end; (end = Pending.find('\n')) != std::string::npos;) {
            const std::string line = Pending.substr(0, end);
            Pending.erase(0, end + 1);
            Do(line);
        }
    }
    std::string Pending;
    void Do(const std::string& line) {
        if (line == "quit") {
            Input.setEnabled(false);
            return Application->Terminate();
        }
        if (line == "execute") QTimer::singleShot(0, [this] { Execute(); });
        if (line == "show") Chooser->Show();
        if (line == "hide") Chooser->Hide();
        if (line == "state") {
            TSelectForm* f = Chooser->FormInstance();
            std::printf("state visible=%d built=%d\n", f && f->Visible() ? 1 : 0,
                        Chooser->BuildCount());
        }
        std::fflush(stdout);
    }
    void Execute() {
        const int r = Chooser->Execute();
        std::printf("result %d\n", r);
        std::fflush(stdout);
    }
};

// A program on the platform: its main form owns the chooser, whose dialog has a fixed place.
int Windows() {
    TForm* main = nullptr;
    Application->CreateForm(main);
    main->SetCaption("Probe Main");
    main->SetBounds(50, 50, 400, 300);
    Probe probe(new TChooselet(main));
    probe.Chooser->SetCaption("Probe Chooser");
    probe.Chooser->SetDialogPosition(fposAbsolute);
    probe.Chooser->SetLeftPosition(500);
    probe.Chooser->SetTopPosition(100);
    std::puts("ready");
    std::fflush(stdout);
    Application->Run();
    std::puts("ended");
    return 0;
}

// A plain Qt program: "quit" terminates the application, which ends Qt's main loop too.
int QtHost(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Probe Qt Host");
    window.setGeometry(100, 120, 500, 400);
    window.show();
    Probe probe(new TChooselet(chsl::qt::HostWindow(&window)));
    probe.Chooser->SetCaption("Probe Qt Chooser");
    std::puts("ready");
    std::fflush(stdout);
    QApplication::exec();
    std::puts("ended");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    InstallChslet(); // linked with the static layers, as a static host is: no start-up object
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "qt-host") return QtHost(argc, argv);
    Application->Initialize(argc, argv);
    const int cycles = argc > 2 ? std::atoi(argv[2]) : StressCycles(200);
    if (mode == "stress-modal") return Stress(true, cycles);
    if (mode == "stress-modeless") return Stress(false, cycles);
    if (mode != "windows") return std::fputs("unknown mode\n", stderr), 2;
    return Windows();
}
