#pragma once
// Writing the choice: each item (its text or its input position) followed by the terminator,
// newline or NUL. Nothing reaches the file descriptor before Flush.

#include <stdexcept>
#include <string>
#include <string_view>

// Standard output cannot take the choice (closed, or its reader went away). Exit status 2.
class EOutput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ChoiceWriter {
public:
    ChoiceWriter(int fd, char terminator) : FFd(fd), FTerminator(terminator) {}
    void AddText(std::string_view text);
    void AddPosition(long long position);
    // Writes everything added so far, waiting for a non-blocking descriptor to take it all;
    // raises EOutput on a write error.
    void Flush();

private:
    void WaitWritable() const;

    int FFd;
    char FTerminator;
    std::string FPending;
};

// The EOutput for a write that failed with errno err (or for the reason given).
EOutput OutputError(int err);
EOutput OutputError(const char* reason);
