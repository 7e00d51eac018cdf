/*
 * Counts the calls into the model under way and lets that count decide how a peer's object dies:
 * at once at depth zero, through Qt's event loop otherwise. The state is plain globals, so it
 * belongs to one thread.
 */
#include "qt/Dispatch.h"

#include "controls/Forms.h"

#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace chsl::qt {

namespace {
// A count, not a flag: calls nest, and an inner one ending must not make the outer look finished.
int gDepth = 0;
bool gShuttingDown = false;
} // namespace

namespace QtDispatch {

// The application's own report; when that fails too there is nobody left to tell.
void Report(const std::exception& e) noexcept {
    try {
        if (Application) Application->HandleException(e);
    } catch (const std::exception& again) {
        try {
            Application->ShowException(again);
        } catch (...) {
            std::fputs("exception in the exception report\n", stderr);
            std::abort();
        }
    } catch (...) {
        std::abort();
    }
}

Scope::Scope() noexcept {
    ++gDepth;
}

Scope::~Scope() {
    --gDepth;
}

bool Scope::Active() noexcept {
    return gDepth > 0;
}

void DisposeObject(QObject* o) {
    if (!o || gShuttingDown) return;
    if (Scope::Active())
        o->deleteLater();
    else
        delete o;
}

void DisposeWidget(QWidget* w) {
    if (!w || gShuttingDown) return;
    // Deletion may be deferred, and the widget must not stay on screen until then.
    w->hide();
    DisposeObject(w);
}

void Shutdown() noexcept {
    gShuttingDown = true;
}

bool ShuttingDown() noexcept {
    return gShuttingDown;
}

} // namespace QtDispatch

} // namespace chsl::qt
