// The display check: a connection to the X server that DISPLAY names (its local socket or
// its TCP port, then the X connection setup and the screen), or to the Wayland socket; a
// platform chosen in QT_QPA_PLATFORM that needs neither (offscreen, vnc, ...) is taken as it is.
#include "chslpick/DisplayCheck.h"

#include "chslpick/XHandshake.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int kConnectTimeoutMs = 3000;

// 0 or the errno of the failure.
int ConnectUnix(std::string_view path, bool abstract) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof addr.sun_path) return ENAMETOOLONG;
    std::memcpy(addr.sun_path + offset, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                            (abstract ? 0 : 1));
    const int rc = connect(fd, reinterpret_cast<const sockaddr*>(&addr), len);
    const int err = rc == 0 ? 0 : errno;
    close(fd);
    return err;
}

// Non-blocking, so an unreachable host costs at most the timeout.
int ConnectTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return EHOSTUNREACH;
    int err = ECONNREFUSED;
    for (addrinfo* a = found; a; a = a->ai_next) {
        const int fd =
            socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        int rc = connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            rc = poll(&p, 1, kConnectTimeoutMs) == 1 ? 0 : -1;
            int soErr = rc == 0 ? 0 : ETIMEDOUT;
            socklen_t l = sizeof soErr;
            if (rc == 0) getsockopt(fd, SOL_SOCKET, SO_ERROR, &soErr, &l);
            errno = soErr;
            rc = soErr == 0 ? 0 : -1;
        }
        err = rc == 0 ? 0 : errno;
        close(fd);
        if (err == 0) break;
    }
    freeaddrinfo(found);
    return err;
}

// Empty when the X display of DISPLAY can be opened.
std::string XDisplayProblem() {
    const char* env = std::getenv("DISPLAY");
    if (!env || !*env) return "DISPLAY is not set";
    const std::string display = env;
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos) return "DISPLAY '" + display + "' is not host:number";
    const std::string host = display.substr(0, colon);
    const std::string rest = display.substr(colon + 1);
    const std::string number = rest.substr(0, rest.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
        number.size() > 5)
        return "DISPLAY '" + display + "' is not host:number";
    int err;
    if (!host.empty() && host[0] == '/') {
        err = ConnectUnix(host, false); // a socket path given as the host
    } else if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        err = ConnectUnix(path, true);
        if (err != 0) err = ConnectUnix(path, false);
    } else {
        err = ConnectTcp(host, 6000 + std::atoi(number.c_str()));
    }
    if (err != 0) return "cannot connect to X display '" + display + "': " + std::strerror(err);
    if (const std::string problem = XHandshakeProblem(display, kConnectTimeoutMs); !problem.empty())
        return "cannot open X display '" + display + "': " + problem;
    return {};
}

// Empty when the Wayland compositor's socket answers a connection.
std::string WaylandProblem() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) return "WAYLAND_DISPLAY is not set";
    std::string path = name;
    if (path[0] != '/') {
        const char* dir = std::getenv("XDG_RUNTIME_DIR");
        if (!dir || !*dir) return "XDG_RUNTIME_DIR is not set";
        path = std::string(dir) + "/" + path;
    }
    const int err = ConnectUnix(path, false);
    return err == 0 ? std::string() : "cannot connect to Wayland display '" + path + "'";
}

} // namespace

std::string NoDisplayReason() {
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (qpa && *qpa) {
        // A list such as "wayland;xcb": any one that works will do.
        std::string_view list = qpa;
        std::string first;
        while (!list.empty()) {
            const std::string_view entry = list.substr(0, list.find(';'));
            list.remove_prefix(std::min(list.size(), entry.size() + 1));
            std::string problem;
            if (entry.starts_with("xcb"))
                problem = XDisplayProblem();
            else if (entry.starts_with("wayland"))
                problem = WaylandProblem();
            if (problem.empty()) return {};
            if (first.empty()) first = problem;
        }
        return first;
    }
    const std::string x = XDisplayProblem();
    if (x.empty() || WaylandProblem().empty()) return {};
    return x;
}
