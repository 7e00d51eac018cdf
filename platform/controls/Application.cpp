#include "controls/CallQueue.h"
#include "controls/Forms.h"
#include "controls/WinApi.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <new>
#include <unistd.h>

namespace chsl::controls {

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

AnsiString ProgramName() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "Application";
    const AnsiString full(path, static_cast<size_t>(n));
    const size_t slash = full.rfind('/');
    return slash == AnsiString::npos ? full : full.substr(slash + 1);
}

// The application and the screen live from start-up to exit. At exit the widgetset lets go
// of its windows first: the window system's own state may already be gone by then.
struct TGlobals {
    TGlobals() {
        Screen = new TScreen(nullptr);
        Application = new TApplication(nullptr);
    }
    ~TGlobals() {
        ProgramCallQueue().Close();
        if (TWidgetset* ws = Widgetset()) ws->Shutdown();
        delete Application;
        Application = nullptr;
        delete Screen;
        Screen = nullptr;
    }
};
const TGlobals kGlobals;

} // namespace

// ---- TApplication

const TClassInfo& TApplication::StaticClass() {
    static const TClassInfo info =
        TClassBuilder<TApplication>("TApplication", &TComponent::StaticClass()).Build();
    return info;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner), FTitle(ProgramName()) {}

TApplication::~TApplication() {
    DestroyComponents();
}

void TApplication::Initialize() {
    if (TWidgetset* ws = Widgetset()) ws->Initialize(nullptr, nullptr);
}

void TApplication::Initialize(int& argc, char** argv) {
    if (TWidgetset* ws = Widgetset()) ws->Initialize(&argc, argv);
}

void TApplication::FormCreated(TForm* form) {
    if (!FMainForm) FMainForm = form;
}

void TApplication::Run() {
    if (!FMainForm) return;
    FMainForm->Show();
    if (TWidgetset* ws = Widgetset())
        return ws->RunMainLoop([this] { return FTerminated || !FMainForm; });
    HandleMessage(); // raises: nothing could ever arrive
}

void TApplication::Terminate() {
    FTerminated = true;
    if (TWidgetset* ws = Widgetset()) ws->Quit();
}

void TApplication::ProcessMessages() {
    if (TWidgetset* ws = Widgetset()) ws->ProcessMessages();
    RunQueuedCalls();
}

void TApplication::HandleMessage() {
    TWidgetset* ws = Widgetset();
    if (!ws) throw EInvalidOperation("There is no window system to wait for messages from");
    ws->HandleMessage();
    RunQueuedCalls();
}

void TApplication::QueueCall(std::function<void()> call) {
    if (!call || !ProgramCallQueue().Post(std::move(call))) return;
    if (TWidgetset* ws = Widgetset()) ws->CallsQueued();
}

// Calls left over (a report that raised, or calls queued meanwhile) get the window system's
// wake-up again, so that none waits for an unrelated message.
void TApplication::RunQueuedCalls() {
    TCallQueue& queue = ProgramCallQueue();
    struct TRewake {
        TCallQueue& queue;
        ~TRewake() {
            if (TWidgetset* ws = Widgetset(); ws && queue.Pending()) ws->CallsQueued();
        }
    } rewake{queue};
    queue.RunPending([](const std::exception& e) {
        if (Application) Application->HandleException(e);
    });
}

// Memory exhaustion reaches the report as the platform's EOutOfMemory, whose message is the
// platform's text rather than the library's "std::bad_alloc".
void TApplication::HandleException(const std::exception& e) {
    const EOutOfMemory outOfMemory(SysMsg::OutOfMemory);
    const std::exception& reported = dynamic_cast<const std::bad_alloc*>(&e)
                                         ? static_cast<const std::exception&>(outOfMemory)
                                         : e;
    if (OnException)
        OnException(this, reported);
    else
        ShowException(reported);
}

void TApplication::ShowException(const std::exception& e) {
    MessageBox(nullptr, e.what(), FTitle.c_str(), MB_OK | MB_ICONSTOP);
}

// ---- TScreen

const TClassInfo& TScreen::StaticClass() {
    static const TClassInfo info =
        TClassBuilder<TScreen>("TScreen", &TComponent::StaticClass()).Build();
    return info;
}

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

TForm* TScreen::Forms(int i) const {
    if (i < 0 || i >= FormCount()) throw EListError(Format(SysMsg::ListIndexError, {i}));
    return FForms[static_cast<size_t>(i)];
}

} // namespace chsl::controls
