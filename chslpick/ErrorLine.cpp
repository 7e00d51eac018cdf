/*
 * Errors and notices share WriteLine, but only ReportError consults the once-only flag, so a
 * notice neither sets it nor is held back by it.
 */
#include "chslpick/ErrorLine.h"

#include "chslpick/ExitStatus.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

void WriteLine(const std::string& message) {
    std::string line = "chslpick: " + message;
    // The cast keeps UTF-8 bytes, negative where char is signed, from counting as control
    // characters. The final newline is added afterwards so that it survives.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    line += '\n';
    // One write, so the line stays whole; a failure has nowhere left to be reported.
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t n = write(STDERR_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

} // namespace

int ReportError(const std::string& message) {
    static std::atomic<bool> reported{false};
    // exchange returns the earlier value, so of two threads arriving together just one sees false
    // and writes.
    if (!reported.exchange(true)) WriteLine(message);
    return kExitError;
}

void WriteNotice(const std::string& message) {
    WriteLine(message);
}
