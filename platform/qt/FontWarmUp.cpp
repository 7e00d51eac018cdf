#include "qt/FontWarmUp.h"

#include "qt/QtWidgetset.h"

#include <dlfcn.h>

#include <mutex>
#include <thread>

namespace chsl::qt {

namespace {

// fontconfig's FcInit as Qt's own font database has it loaded (Qt's Gui library links it), or
// null when this Qt finds fonts without it: then there is nothing to load ahead.
using FcInitFunction = int (*)();
FcInitFunction FontconfigInit() {
    return reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
}

// Joined when waited for, or else when the program ends (an error before any window).
struct WarmUp {
    std::mutex Lock;
    std::thread Loader;
    bool Started = false;
    ~WarmUp() {
        if (Loader.joinable()) Loader.join();
    }
};

WarmUp& TheWarmUp() {
    static WarmUp w;
    return w;
}

} // namespace

void StartFontWarmUp() {
    WarmUp& w = TheWarmUp();
    const std::lock_guard<std::mutex> lock(w.Lock);
    if (w.Started) return;
    w.Started = true;
    const FcInitFunction init = FontconfigInit();
    if (!init) return;
    // Qt's font database calls FcInit itself, which then finds the configuration loaded;
    // fontconfig loads it once whichever thread asks first.
    w.Loader = std::thread([init] { (void)init(); });
}

void AwaitFontWarmUp() {
    WarmUp& w = TheWarmUp();
    const std::lock_guard<std::mutex> lock(w.Lock);
    if (w.Loader.joinable()) w.Loader.join();
}

void PrepareFonts() {
    StartFontWarmUp();
}

} // namespace chsl::qt
