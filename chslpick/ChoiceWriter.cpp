#include "chslpick/ChoiceWriter.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

EOutput OutputError(const char* reason) {
    return EOutput(std::string("cannot write to standard output: ") + reason);
}

EOutput OutputError(int err) {
    return OutputError(std::strerror(err));
}

void ChoiceWriter::AddText(std::string_view text) {
    FPending.append(text);
    FPending.push_back(FTerminator);
}

void ChoiceWriter::AddPosition(long long position) {
    AddText(std::to_string(position));
}

// Until the descriptor takes more: a reader that went away shows in the next write (EPIPE).
void ChoiceWriter::WaitWritable() const {
    pollfd ready{FFd, POLLOUT, 0};
    while (poll(&ready, 1, -1) < 0)
        if (errno != EINTR) throw OutputError(errno);
}

void ChoiceWriter::Flush() {
    const char* p = FPending.data();
    size_t left = FPending.size();
    while (left > 0) {
        const ssize_t n = write(FFd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                WaitWritable(); // a non-blocking descriptor whose reader is behind
                continue;
            }
            throw OutputError(errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    FPending.clear();
}
