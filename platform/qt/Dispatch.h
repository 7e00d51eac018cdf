#pragma once
// The one path from Qt into the model. Every event handler and signal of a peer reaches the
// controls through Forward: a C++ exception never crosses a Qt frame; it goes to
// Application->HandleException, and the program goes on.

#include "rtl/Exceptions.h"
#include "rtl/Namespaces.h"

#include <exception>

class QObject;
class QWidget;

namespace chsl::qt {

namespace QtDispatch {

void Report(const std::exception& e) noexcept;

// Counts the calls into the model that are under way (a widget may not be deleted while
// Qt is still inside one of its events).
class Scope {
public:
    Scope() noexcept;
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    static bool Active() noexcept;
};

// Deletes a peer's object; inside a call into the model the deletion waits until Qt has left
// the event. After Shutdown objects are left alone.
void DisposeObject(QObject* o);
// Hides a peer's widget and disposes of it as above.
void DisposeWidget(QWidget* w);
void Shutdown() noexcept;
bool ShuttingDown() noexcept;

} // namespace QtDispatch

template <class F> void Forward(F&& f) noexcept {
    QtDispatch::Scope scope;
    try {
        f();
    } catch (const std::exception& e) {
        QtDispatch::Report(e);
    } catch (...) {
        QtDispatch::Report(Exception("Unknown exception"));
    }
}

} // namespace chsl::qt
