#include "chslpick/ChoiceWriter.h"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

EOutput OutputError(const char* reason) {
    return EOutput(std::string("cannot write to standard output: ") + reason);
}

EOutput OutputError(int err) {
    return OutputError(std::strerror(err));
}

void ChoiceWriter::AddText(std::string_view text) {
    AddView(FCopies.emplace_back(text));
}

void ChoiceWriter::AddView(std::string_view text) {
    if (!text.empty()) FPieces.push_back(text);
    FPieces.emplace_back(&FTerminator, 1);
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

// One gathered write of the pieces from where the last one stopped.
void ChoiceWriter::WriteSome() {
    constexpr size_t kMostPieces = 1024; // IOV_MAX on Linux
    iovec parts[kMostPieces];
    const size_t n = std::min(FPieces.size() - FNext, kMostPieces);
    for (size_t k = 0; k < n; ++k) {
        const std::string_view piece = FPieces[FNext + k].substr(k == 0 ? FWritten : 0);
        parts[k] = {const_cast<char*>(piece.data()), piece.size()};
    }
    ssize_t done = writev(FFd, parts, static_cast<int>(n));
    if (done < 0) {
        if (errno == EINTR) return;
        if (errno == EAGAIN)
            return WaitWritable(); // a non-blocking descriptor whose reader is behind
        throw OutputError(errno);
    }
    for (; done > 0; ++FNext, FWritten = 0) {
        const size_t left = FPieces[FNext].size() - FWritten;
        if (static_cast<size_t>(done) < left) {
            FWritten += static_cast<size_t>(done);
            return;
        }
        done -= static_cast<ssize_t>(left);
    }
}

void ChoiceWriter::Flush() {
    while (FNext < FPieces.size())
        WriteSome();
    FPieces.clear();
    FCopies.clear();
    FNext = 0;
    FWritten = 0;
}
