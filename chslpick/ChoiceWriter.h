#pragma once
// Writing the choice: each item (its text or its input position) followed by the terminator,
// newline or NUL. Nothing reaches the file descriptor before Flush. An item's text is written
// from where it lies (AddView): a long item costs no copy on its way out.

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Standard output cannot take the choice (closed, or its reader went away). Exit status 2.
class EOutput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ChoiceWriter {
public:
    ChoiceWriter(int fd, char terminator) : FFd(fd), FTerminator(terminator) {}
    ChoiceWriter(const ChoiceWriter&) = delete;
    ChoiceWriter& operator=(const ChoiceWriter&) = delete;
    void AddText(std::string_view text); // a copy: the text may go before Flush
    // The text itself, which must stay as it is until Flush has written it.
    void AddView(std::string_view text);
    void AddPosition(long long position);
    // Writes everything added so far, waiting for a non-blocking descriptor to take it all;
    // raises EOutput on a write error.
    void Flush();

private:
    void WaitWritable() const;
    void WriteSome();

    int FFd;
    const char FTerminator;
    std::vector<std::string_view> FPieces; // in order; the texts, their terminators
    std::deque<std::string> FCopies;       // what AddText copied, in place until Flush
    size_t FWritten = 0;                   // of FPieces[FNext]
    size_t FNext = 0;
};

// The EOutput for a write that failed with errno err (or for the reason given).
EOutput OutputError(int err);
EOutput OutputError(const char* reason);
