// Reading the items: one buffer for the whole input, grown by doubling and filled with large
// reads; then one pass that counts the items (so the list is reserved once) and one that
// adds them, each item copied straight from the buffer.
#include "chslpick/Input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A growable byte buffer whose unused tail is not initialised (a std::string would zero it).
class TByteBuffer {
public:
    ~TByteBuffer() { std::free(FData); }
    char* data() const { return FData; }
    size_t size() const { return FSize; }
    size_t room() const { return FCapacity - FSize; }
    char* end() const { return FData + FSize; }
    void Grow(size_t atLeast) {
        size_t capacity = FCapacity ? FCapacity : 1;
        while (capacity < FSize + atLeast)
            capacity *= 2;
        void* p = std::realloc(FData, capacity);
        if (!p) throw EInput("not enough memory for the input");
        FData = static_cast<char*>(p);
        FCapacity = capacity;
    }
    void Added(size_t n) { FSize += n; }

private:
    char* FData = nullptr;
    size_t FSize = 0;
    size_t FCapacity = 0;
};

constexpr size_t kBlock = size_t{1} << 20;

void ReadAll(int fd, TByteBuffer& buffer) {
    // A regular file's size is known: one buffer of that size (and a byte more, to meet the
    // end in the same read) usually suffices.
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        buffer.Grow(static_cast<size_t>(st.st_size) + 1);
    for (;;) {
        if (buffer.room() < kBlock / 2) buffer.Grow(std::max(kBlock, buffer.size()));
        const ssize_t n = read(fd, buffer.end(), buffer.room());
        if (n == 0) return;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EInput(std::string("cannot read standard input: ") + std::strerror(errno));
        }
        buffer.Added(static_cast<size_t>(n));
    }
}

size_t CountItems(const char* p, const char* end, char separator) {
    size_t n = 0;
    const char* s = p;
    while (s < end) {
        const void* hit = std::memchr(s, separator, static_cast<size_t>(end - s));
        if (!hit) return n + 1; // the last piece has no separator
        ++n;
        s = static_cast<const char*>(hit) + 1;
    }
    return n;
}

} // namespace

void ReadItems(int fd, char separator, TStringList& into) {
    TByteBuffer buffer;
    ReadAll(fd, buffer);
    const char* p = buffer.data();
    const char* const end = buffer.end();
    const size_t count = CountItems(p, end, separator);
    if (count + static_cast<size_t>(into.Count()) > static_cast<size_t>(INT_MAX))
        throw EInput("too many items (at most " + std::to_string(INT_MAX) + ")");
    into.Reserve(into.Count() + static_cast<int>(count));
    TItemData position = into.Count();
    while (p < end) {
        const void* hit = std::memchr(p, separator, static_cast<size_t>(end - p));
        const char* stop = hit ? static_cast<const char*>(hit) : end;
        into.AddData(std::string_view(p, static_cast<size_t>(stop - p)), position++);
        if (!hit) break;
        p = stop + 1;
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
