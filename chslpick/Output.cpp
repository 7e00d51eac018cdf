/*
 * Collects records in memory, each ended by FTerminator, until Flush writes them all to FFd.
 */
#include "chslpick/Output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

void TOutput::AddText(std::string_view text) {
    FPending.append(text);
    FPending.push_back(FTerminator);
}

void TOutput::AddPosition(long long position) {
    AddText(std::to_string(position));
}

void TOutput::Flush() {
    const char* p = FPending.data();
    size_t left = FPending.size();
    while (left > 0) {
        const ssize_t n = write(FFd, p, left);
        if (n < 0) {
            // Interrupted before writing anything: try again.
            if (errno == EINTR) continue;
            throw EOutput(std::string("cannot write to standard output: ") + std::strerror(errno));
        }
        // A short write leaves the rest for the next round.
        p += n;
        left -= static_cast<size_t>(n);
    }
    FPending.clear();
}
