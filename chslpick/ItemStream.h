#pragma once
// The items to choose from: standard input split at each separator (read while the window is
// up), or the arguments after "--". Each item keeps its bytes exactly and carries its input
// position (0 for the first) as its data, so the position survives sorting.

#include "rtl/Strings.h"

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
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

// The error of an input without items.
EInput EmptyInputError();

// Appends the given texts as items, in order.
void AddItems(const std::vector<AnsiString>& texts, TStringList& into);

// Standard input read on a thread of its own and handed over in batches while it is read,
// so that the window can come up with the first items and take the rest as they arrive. The
// reader cuts a batch (its complete items, split on the reader's thread) whenever the
// consumer has taken the last one, so a slow consumer gets fewer, larger
// batches; onReady tells of each batch, of the end and of an error, on the reader's thread.
// A batch taken belongs to the consumer's thread: the reader keeps nothing of it but the
// texts, which nobody writes (see docs/threads.md).
// A large regular file comes in two batches: what the first read brought (a screenful at
// once), then the rest of the file, read once the first one is taken. The batch after a small
// first one begins with the first one's items again, so that a consumer that keeps one list of
// all items can take the large rest on without copying its entries; a consumer that has not
// taken the first one yet (at the end of a pipe) gets only this one. forSortedList: the
// consumer sorts the items, and its list shows best from the top (items merged in later move
// the view): a regular file comes whole in the first batch, sorted (on the reader's thread,
// while the window comes up), and no batch repeats another, but for sortedStart: a file of
// many items then has a batch of its first sortedStart items in sorted order go ahead of the
// whole, which begins with them (a window shows its final first rows long before the sort of
// millions is done).
// Destroying the stream stops the reading (a read in progress ends first) and joins.
class ItemStream {
public:
    ItemStream(int fd, char separator, const InputLimits& limits, std::function<void()> onReady,
               bool forSortedList = false, int sortedStart = 0);
    ~ItemStream();
    ItemStream(const ItemStream&) = delete;
    ItemStream& operator=(const ItemStream&) = delete;

    struct Taken {
        std::unique_ptr<TStringList> Items; // null: none were ready
        bool Ended = false;                 // the input is at its end: no batch follows
        int First = 0; // the input position of Items' first item (below the count taken
                       // before when the batch begins with items taken already)
    };
    // Waits until a batch is ready, the input ended or failed, or until the deadline; takes
    // what is ready (every item carries its input position as its data) and lets the reader
    // cut the next batch. Raises the reading's error (EInput) once it failed.
    Taken Take(std::chrono::steady_clock::time_point deadline);
    Taken Take() { return Take(std::chrono::steady_clock::time_point::min()); }
    // Called before the first Take: the rest of a large regular file, which is read once the
    // first batch is taken, also waits for ReleaseFileRest() (a window that reads on once it
    // is painted comes up as soon as with a short file). Other input is read as it comes.
    void DeferFileRest();
    void ReleaseFileRest();

private:
    class Reader;
    std::unique_ptr<Reader> FReader;
    std::thread FThread;
};
