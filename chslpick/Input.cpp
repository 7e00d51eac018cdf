// Reading the items: one buffer for the whole input, grown by doubling (its pages are remapped,
// never copied) and filled with large reads, then handed over to the list, which splits it and
// keeps it as its texts' storage.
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

// "268435456 bytes (256 MiB)", the MiB when whole.
std::string Bytes(size_t n) {
    std::string text = std::to_string(n) + " bytes";
    constexpr size_t kMiB = size_t{1} << 20;
    if (n >= kMiB && n % kMiB == 0) text += " (" + std::to_string(n / kMiB) + " MiB)";
    return text;
}

constexpr size_t kBlock = size_t{1} << 20;

// Follows the bytes as they arrive: how many in all, how many items are complete, how long
// the open one is. Raises EInput as soon as a limit is passed.
class LimitWatch {
public:
    LimitWatch(const InputLimits& limits, char separator)
        : FLimits(limits), FSeparator(separator) {}

    void Check(size_t total) const {
        if (total > FLimits.Total)
            throw EInput("input over the limit of " + Bytes(FLimits.Total) +
                         " in all (see --max-input)");
    }

    void Arrived(const char* p, size_t n, size_t total) {
        Check(total);
        const char* const end = p + n;
        while (p < end) {
            const void* hit = std::memchr(p, FSeparator, static_cast<size_t>(end - p));
            const char* stop = hit ? static_cast<const char*>(hit) : end;
            FOpen += static_cast<size_t>(stop - p);
            if (FOpen > FLimits.Item)
                throw EInput("an item over the limit of " + Bytes(FLimits.Item));
            if (!hit) break;
            ++FComplete;
            CheckCount(FComplete);
            FOpen = 0;
            p = stop + 1;
        }
    }

    // How much the next read may take: a byte past the limits at most, so going over one is
    // seen without reading on.
    size_t Allowance(size_t total) const {
        return std::min(FLimits.Total - total, FLimits.Item - FOpen) + 1;
    }

    // At the end of the input a last piece without a separator is an item too.
    void Ended() const { CheckCount(FComplete + (FOpen > 0 ? 1 : 0)); }

private:
    void CheckCount(size_t items) const {
        if (items > FLimits.Items)
            throw EInput("more items than the limit of " + std::to_string(FLimits.Items));
    }

    const InputLimits& FLimits;
    char FSeparator;
    size_t FComplete = 0;
    size_t FOpen = 0;
};

void ReadAll(int fd, LimitWatch& watch, TSystemBuffer& buffer) {
    // What is left of a regular file is known: one buffer of that size (and a byte more, to
    // meet the end in the same read) usually suffices, and a rest over the limit is refused
    // unread.
    struct stat st {};
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && at >= 0 && st.st_size > at) {
        const auto size = static_cast<size_t>(st.st_size - at);
        watch.Check(size);
        buffer.Reserve(size + 1);
    }
    for (;;) {
        const size_t allowed = watch.Allowance(buffer.Size());
        if (buffer.Room() < std::min(kBlock / 2, allowed))
            buffer.Reserve(std::min(std::max(kBlock, buffer.Size()), allowed));
        const ssize_t n = read(fd, buffer.End(), std::min(buffer.Room(), allowed));
        if (n == 0) return watch.Ended();
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EInput(std::string("cannot read standard input: ") + std::strerror(errno));
        }
        watch.Arrived(buffer.End(), static_cast<size_t>(n), buffer.Size() + static_cast<size_t>(n));
        buffer.Added(static_cast<size_t>(n));
    }
}

} // namespace

void ReadItems(int fd, char separator, const InputLimits& limits, TStringList& into) {
    TSystemBuffer buffer;
    LimitWatch watch(limits, separator);
    try {
        ReadAll(fd, watch, buffer);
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

InputReader::InputReader(TStringList& items, char separator, const InputLimits& limits)
    : FThread([this, &items, separator, limits] {
          try {
              ReadItems(STDIN_FILENO, separator, limits, items);
          } catch (...) {
              FError = std::current_exception();
          }
      }) {}

InputReader::~InputReader() {
    if (FThread.joinable()) FThread.join();
}

void InputReader::Wait() {
    FThread.join();
    if (FError) std::rethrow_exception(FError);
}
