#include "chslpick/ChoiceWriter.h"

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

void ChoiceWriter::Flush() {
    const char* p = FPending.data();
    size_t left = FPending.size();
    while (left > 0) {
        const ssize_t n = write(FFd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw OutputError(errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    FPending.clear();
}
