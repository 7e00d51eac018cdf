/*
 * Tries a full X connection and turns the outcome into one line of text, empty on success. The
 * attempt runs on a detached thread that hands its text back through a future, so the caller waits
 * no longer than its timeout.
 */
#include "chslpick/XHandshake.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

namespace {

std::string NoScreen(int screen) {
    return "the X server has no screen " + std::to_string(screen);
}

std::string ConnectionProblem(int error, int screen) {
    switch (error) {
    case XCB_CONN_ERROR:
        return "the connection failed: no X server answered, or it refused the authorisation";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return "not enough memory to connect";
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "the display name is not host:number[.screen]";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return NoScreen(screen);
    default:
        return "the connection failed (X connection error " + std::to_string(error) + ")";
    }
}

// Connects, checks and disconnects.
std::string Handshake(const std::string& display) {
    char* host = nullptr;
    int number = 0, screen = 0;
    const int parsed = xcb_parse_display(display.c_str(), &host, &number, &screen);
    std::free(host);
    if (!parsed) return ConnectionProblem(XCB_CONN_CLOSED_PARSE_ERR, screen);
    // xcb_connect returns a connection object even on failure, so the error is asked of it and
    // xcb_disconnect must follow on both paths.
    xcb_connection_t* c = xcb_connect(display.c_str(), &screen);
    std::string problem;
    if (const int error = xcb_connection_has_error(c); error != 0)
        problem = ConnectionProblem(error, screen);
    else if (screen < 0 || screen >= xcb_setup_roots_length(xcb_get_setup(c)))
        problem = NoScreen(screen);
    xcb_disconnect(c);
    return problem;
}

} // namespace

std::string XHandshakeProblem(const std::string& display, int timeoutMs) {
    // xcb_connect has no timeout of its own: it runs on a thread of its own, which is left
    // behind, blocked, if nothing answers in time (the process ends with the error soon).
    std::packaged_task<std::string()> task([display] { return Handshake(display); });
    // Unlike a future from std::async, this one does not wait in its destructor, so a timeout can
    // return while the thread is still blocked.
    std::future<std::string> result = task.get_future();
    std::thread(std::move(task)).detach();
    // The message shows whole seconds, rounded down: 2500 ms reads as 2 s.
    if (result.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready)
        return "no answer to the X connection setup within " + std::to_string(timeoutMs / 1000) +
               " s: not an X server";
    return result.get();
}
