/*
 * Runs a callback on the user-interface thread once the far end of a pipe or socket closes. A
 * thread blocks in poll on that descriptor and on a stop pipe, which the destructor uses to end
 * it.
 */
#include "chslpick/ReaderWatch.h"

#include "controls/Forms.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

bool IsPipeOrSocket(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

} // namespace

ReaderWatch::ReaderWatch(int fd, std::function<void()> onGone)
    : FOnGone(std::move(onGone)), FAlive(std::make_shared<const ReaderWatch*>(this)) {
    if (!IsPipeOrSocket(fd) || pipe2(FStop, O_CLOEXEC) != 0) return;
    FThread = std::thread([this, fd] { Watch(fd); });
}

ReaderWatch::~ReaderWatch() {
    if (FThread.joinable()) {
        close(FStop[1]);
        FThread.join();
        // Closed only after the join, since the thread polls this end until it returns.
        close(FStop[0]);
    }
}

void ReaderWatch::Watch(int fd) const {
    // No events asked for: poll reports only the error and hang-up conditions, which a pipe
    // without a reader (POLLERR) or a closed socket (POLLHUP) raises.
    pollfd watched[2] = {{fd, 0, 0}, {FStop[0], POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Closing the write end raises POLLHUP on the stop pipe. It is tested first, so a stop
        // queues nothing even if the reader has gone too.
        if (watched[1].revents || (watched[0].revents & POLLNVAL)) return;
        if (watched[0].revents & (POLLERR | POLLHUP)) {
            TApplication::QueueCall([alive = std::weak_ptr<const ReaderWatch*>(FAlive)] {
                if (const auto watch = alive.lock()) (*watch)->FOnGone();
            });
            return;
        }
    }
}
