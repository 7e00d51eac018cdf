#pragma once
// The items to choose from: the whole of standard input split at each separator, or the
// arguments after "--". Each item keeps its bytes exactly and carries its input position
// (0 for the first) as its data, so the position survives sorting.

#include "rtl/Strings.h"

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

// Input that cannot be used (a read error, no items, too many, too large). Exit status 2.
class EInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds far beyond any list a person chooses from, so an endless input (/dev/zero, a
// runaway producer) ends at once with an error instead of when memory runs out. Peak memory
// stays near the bytes read plus 24 bytes an item.
constexpr size_t kDefaultMaxInput = size_t{1} << 30; // 1 GiB in all
constexpr size_t kMaxItemBytes = size_t{256} << 20;  // 256 MiB for one item
constexpr size_t kMaxItems = size_t{8} << 20;        // 8,388,608 items

struct InputLimits {
    size_t Total = kDefaultMaxInput;
    size_t Item = kMaxItemBytes;
    size_t Items = kMaxItems;
};

// Reads fd to its end in large blocks and appends one item per separated piece; a last piece
// without a separator is an item too, an empty input gives none. Raises EInput on a read
// error or an input beyond one of the limits, saying which.
void ReadItems(int fd, char separator, const InputLimits& limits, TStringList& into);

// Appends the given texts as items, in order.
void AddItems(const std::vector<AnsiString>& texts, TStringList& into);

// ReadItems on standard input on another thread, so the window system can start meanwhile;
// nothing else may touch the list until Wait.
class InputReader {
public:
    InputReader(TStringList& items, char separator, const InputLimits& limits);
    ~InputReader();
    InputReader(const InputReader&) = delete;
    InputReader& operator=(const InputReader&) = delete;
    // Joins and raises what the reading raised.
    void Wait();

private:
    std::exception_ptr FError;
    std::thread FThread;
};
