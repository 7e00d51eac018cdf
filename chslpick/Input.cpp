// Reading the items: one buffer for the whole input, grown by doubling and filled with large
// reads, then handed over to the list, which splits it and keeps it as its texts' storage.
#include "chslpick/Input.h"

#include "rtl/SystemAllocator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr size_t kBlock = size_t{1} << 20;

void ReadAll(int fd, TSystemBuffer& buffer) {
    // A regular file's size is known: one buffer of that size (and a byte more, to meet the
    // end in the same read) usually suffices.
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        buffer.Reserve(static_cast<size_t>(st.st_size) + 1);
    for (;;) {
        if (buffer.Room() < kBlock / 2) buffer.Reserve(std::max(kBlock, buffer.Size()));
        const ssize_t n = read(fd, buffer.End(), buffer.Room());
        if (n == 0) return;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EInput(std::string("cannot read standard input: ") + std::strerror(errno));
        }
        buffer.Added(static_cast<size_t>(n));
    }
}

} // namespace

void ReadItems(int fd, char separator, TStringList& into) {
    TSystemBuffer buffer;
    try {
        ReadAll(fd, buffer);
    } catch (const std::bad_alloc&) {
        throw EInput("not enough memory for the input");
    }
    const std::string_view text(buffer.Data(), buffer.Size());
    try {
        into.AddSeparated(buffer.Release(), text, separator, into.Count());
    } catch (const std::length_error&) {
        throw EInput("too many items (at most " + std::to_string(INT_MAX) + ")");
    }
}

void AddItems(const std::vector<AnsiString>& texts, TStringList& into) {
    if (texts.size() + static_cast<size_t>(into.Count()) > static_cast<size_t>(INT_MAX))
        throw EInput("too many items");
    into.Reserve(into.Count() + static_cast<int>(texts.size()));
    TItemData position = into.Count();
    for (const AnsiString& t : texts)
        into.AddData(t, position++);
}
