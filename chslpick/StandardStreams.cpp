#include "chslpick/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

// True when fd was closed and is now /dev/null. open() returns the lowest free descriptor,
// which is fd itself, as the lower ones are open by then.
bool ReopenIfClosed(int fd) {
    if (fcntl(fd, F_GETFD) != -1) return false;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != fd) std::_Exit(2); // nothing safe to report on, nor to go on with
    return true;
}

} // namespace

ClosedStreams PrepareStandardStreams() {
    ClosedStreams closed;
    closed.Input = ReopenIfClosed(STDIN_FILENO);
    closed.Output = ReopenIfClosed(STDOUT_FILENO);
    closed.Error = ReopenIfClosed(STDERR_FILENO);
    std::signal(SIGPIPE, SIG_IGN);
    return closed;
}
