// Reading the items, in four parts:
//   InputBytes  standard input read into a buffer grown by doubling (its pages are remapped,
//               never copied) with large reads, the limits checked as the bytes arrive; it
//               hands over the complete items' bytes and copies only the item still open to
//               the next buffer.
//   Batcher     makes a batch of those bytes: a list that splits them and keeps them as its
//               texts' storage, each item with its input position; a small first batch comes
//               again at the start of the second.
//   HandOver    what the reader's thread and the consumer share, under one lock: the batch
//               that waits to be taken, the end or the error, and the consumer's word (taken,
//               the rest of a file released, stop); a pipe wakes the reader from its waits.
//   Reader      the reader's thread: when to read, when to cut a batch, and when the rest of
//               a large file waits.
#include "chslpick/ItemStream.h"

#include "rtl/SystemAllocator.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace {

// "268435456 bytes (256 MiB)", the MiB when whole.
std::string Bytes(size_t n) {
    std::string text = std::to_string(n) + " bytes";
    constexpr size_t kMiB = size_t{1} << 20;
    if (n >= kMiB && n % kMiB == 0) text += " (" + std::to_string(n / kMiB) + " MiB)";
    return text;
}

EInput ReadError() {
    return EInput(std::string("cannot read standard input: ") + std::strerror(errno));
}

constexpr size_t kBlock = size_t{1} << 20;
constexpr size_t kFirstRead = size_t{64} << 10;  // the first screenful comes quickly
constexpr size_t kBatchAtHand = size_t{1} << 20; // a cut waits for more at hand up to this
constexpr int kRepeatMax = 1 << 16;              // a first batch up to this many items comes again
constexpr int kSortedStartFrom = 1 << 16; // a sorted file of more items has its start go ahead

// ---- InputBytes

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

    const InputLimits FLimits;
    const char FSeparator;
    size_t FComplete = 0;
    size_t FOpen = 0;
};

// The bytes of complete items, in the block that holds them.
struct CompleteItems {
    std::shared_ptr<const char[]> Block;
    std::string_view Text; // empty: no item is complete
};

// The input's bytes, read into a buffer of the reader's thread.
class InputBytes {
public:
    InputBytes(int fd, char separator, const InputLimits& limits)
        : FFd(fd), FSeparator(separator), FWatch(limits, separator),
          FBuffer(std::make_unique<TSystemBuffer>()) {}

    // Looks at what the input is. What is left of a regular file is known: a rest over the
    // limit is refused unread.
    void Open() {
        struct stat st {};
        const off_t at = lseek(FFd, 0, SEEK_CUR);
        if (fstat(FFd, &st) != 0 || !S_ISREG(st.st_mode) || at < 0) return;
        FRegular = true;
        if (st.st_size > at) {
            FFileLeft = static_cast<size_t>(st.st_size - at);
            FWatch.Check(FFileLeft);
        }
    }

    int Fd() const { return FFd; }
    bool Regular() const { return FRegular; }
    size_t FileLeft() const { return FFileLeft; }       // of a regular file, at the start
    size_t Total() const { return FTotal; }             // read so far
    size_t Buffered() const { return FBuffer->Size(); } // read and not handed over

    // Whether a read would return at once: bytes, the end or an error are there.
    bool Readable() const {
        pollfd p{FFd, POLLIN, 0};
        return poll(&p, 1, 0) == 1;
    }

    // One read into the buffer's end; false at the end of the input. The first read takes
    // kFirstRead at most, so the first items come at once.
    bool ReadMore(bool first) {
        const size_t ask = MakeRoom(first);
        for (;;) {
            const ssize_t n = read(FFd, FBuffer->End(), ask);
            if (n == 0) {
                FWatch.Ended();
                return false;
            }
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN) return true; // a non-blocking descriptor: wait again
                throw ReadError();
            }
            FTotal += static_cast<size_t>(n);
            FWatch.Arrived(FBuffer->End(), static_cast<size_t>(n), FTotal);
            FBuffer->Added(static_cast<size_t>(n));
            return true;
        }
    }

    // The complete items read so far (at the end: all the bytes); the item still open moves
    // to a new buffer.
    CompleteItems TakeComplete(bool end) {
        const size_t length = end ? FBuffer->Size() : CompleteLength();
        if (length == 0) return {};
        auto next = std::make_unique<TSystemBuffer>();
        const size_t open = FBuffer->Size() - length;
        if (open > 0) {
            next->Reserve(std::max(open, kBlock));
            std::memcpy(next->End(), FBuffer->Data() + length, open);
            next->Added(open);
        }
        const std::string_view text(FBuffer->Data(), length);
        CompleteItems complete{FBuffer->Release(), text};
        FBuffer = std::move(next);
        FScanned = open; // the open item holds no separator
        return complete;
    }

private:
    // Room for the next read, which asks for what is left of a regular file (and a byte more,
    // to see its end), else for a block or as much as the buffer holds; returns how much to
    // ask for.
    size_t MakeRoom(bool first) {
        const size_t allowed = FWatch.Allowance(FTotal);
        size_t goal =
            FFileLeft > FTotal ? FFileLeft - FTotal + 1 : std::max(kBlock, FBuffer->Size());
        if (first) goal = std::min(goal, kFirstRead);
        goal = std::min(goal, allowed);
        if (FBuffer->Room() < std::min(goal, kBlock / 2)) FBuffer->Reserve(goal);
        return std::min({FBuffer->Room(), allowed, first ? kFirstRead : SIZE_MAX});
    }

    // The bytes up to the last separator. Only what arrived since the last look is scanned: a
    // long item read in many pieces is scanned once, not once per piece.
    size_t CompleteLength() {
        if (FScanned == FBuffer->Size()) return 0;
        const char* from = FBuffer->Data() + FScanned;
        const void* last = memrchr(from, FSeparator, FBuffer->Size() - FScanned);
        FScanned = FBuffer->Size();
        if (!last) return 0;
        return static_cast<size_t>(static_cast<const char*>(last) - FBuffer->Data()) + 1;
    }

    const int FFd;
    const char FSeparator;
    LimitWatch FWatch;
    std::unique_ptr<TSystemBuffer> FBuffer;
    size_t FScanned = 0; // the buffer's first bytes, known to hold no separator
    size_t FTotal = 0;
    size_t FFileLeft = 0;
    bool FRegular = false;
};

// ---- Batcher

struct Batch {
    std::unique_ptr<TStringList> Items; // null: none
    int First = 0;                      // the input position of its first item
};

// Makes the batches. The batch after a small first one begins with the first one's items
// again, their texts in place, so that a consumer that keeps one list of all items can take
// the large rest on without copying its entries (TStringList::AddRange). What the reader keeps
// for that is a copy of the first batch's entries of its own: the batch itself goes to the
// consumer, whose lists may share its entries and change them on the consumer's thread. Only
// the texts are shared, and those nobody writes.
class Batcher {
public:
    Batcher(char separator, bool repeatFirst) : FSeparator(separator), FRepeatFirst(repeatFirst) {}

    // The items handed over so far (the repeated ones once).
    TItemData Delivered() const { return FDelivered; }

    Batch Make(CompleteItems complete) {
        Batch batch{std::move(FRepeat), static_cast<int>(FDelivered)};
        if (batch.Items)
            batch.First = 0;
        else
            batch.Items = std::make_unique<TStringList>();
        const int repeated = batch.Items->Count();
        try {
            batch.Items->AddSeparated(std::move(complete.Block), complete.Text, FSeparator,
                                      FDelivered);
        } catch (const std::length_error&) {
            throw EInput("too many items (at most " + std::to_string(INT_MAX) + ")");
        }
        const bool wasFirst = FDelivered == 0;
        FDelivered += batch.Items->Count() - repeated;
        if (wasFirst && FRepeatFirst && batch.Items->Count() <= kRepeatMax) {
            FRepeat = std::make_unique<TStringList>();
            FRepeat->AddStrings(*batch.Items); // copies the entries, shares the texts
        }
        return batch;
    }

private:
    const char FSeparator;
    const bool FRepeatFirst;
    // The first batch's entries, while the second is to repeat them.
    std::unique_ptr<TStringList> FRepeat;
    TItemData FDelivered = 0;
};

// ---- HandOver

enum class TWait { Readable, Woken, Stopped };

class HandOver {
public:
    explicit HandOver(std::function<void()> onReady) : FOnReady(std::move(onReady)) {
        if (pipe2(FWake, O_CLOEXEC | O_NONBLOCK) != 0) throw ReadError();
    }
    ~HandOver() {
        close(FWake[0]);
        close(FWake[1]);
    }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    // -- the consumer's side

    ItemStream::Taken Take(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock<std::mutex> lock(FLock);
        if (deadline > std::chrono::steady_clock::now())
            FChanged.wait_until(lock, deadline, [this] { return FReady || FEnded || FError; });
        if (FError) std::rethrow_exception(FError);
        ItemStream::Taken taken{std::move(FReady), FEnded, FReadyFirst};
        if (taken.Items && !FEnded) {
            FWanted = true;
            lock.unlock();
            Wake();
        }
        return taken;
    }

    void DeferFileRest(bool deferred) {
        Set(FRestDeferred, deferred);
        if (!deferred) Wake();
    }

    void Stop() {
        Set(FStopping, true);
        Wake();
    }

    // -- the reader's side

    bool Stopping() { return Flag(FStopping); }
    bool Wanted() { return Flag(FWanted); }

    // A batch (or none) with the end or the error. A batch cut while the one before waits
    // untaken (only at the end) joins it, or replaces it when it begins with its items.
    void Publish(Batch batch, bool end, std::exception_ptr error) {
        {
            const std::lock_guard<std::mutex> lock(FLock);
            if (batch.Items) {
                if (FReady && batch.First != FReadyFirst) {
                    FReady->AddStrings(*batch.Items);
                } else {
                    FReady = std::move(batch.Items);
                    FReadyFirst = batch.First;
                }
            }
            FEnded = FEnded || end;
            if (error) FError = error;
            FWanted = false;
        }
        FChanged.notify_all();
        if (FOnReady) FOnReady();
    }

    // Until the last batch is taken and the rest of a file is not deferred; false once the
    // stream stops.
    bool AwaitGoAhead() {
        for (;;) {
            if (Flag(FStopping)) return false;
            if (Flag(FWanted) && !Flag(FRestDeferred)) return true;
            pollfd woken{FWake[0], POLLIN, 0};
            if (poll(&woken, 1, -1) < 0 && errno != EINTR) throw ReadError();
            DrainWake();
        }
    }

    // Until fd is readable or the consumer has a word for the reader.
    TWait AwaitInput(int fd) {
        pollfd watched[2] = {{fd, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        for (;;) {
            if (poll(watched, 2, -1) < 0) {
                if (errno == EINTR) continue;
                throw ReadError();
            }
            if (watched[1].revents) {
                DrainWake();
                return Flag(FStopping) ? TWait::Stopped : TWait::Woken;
            }
            if (watched[0].revents) return TWait::Readable; // data, the end or an error: read says
        }
    }

private:
    bool Flag(const bool& flag) {
        const std::lock_guard<std::mutex> lock(FLock);
        return flag;
    }

    void Set(bool& flag, bool value) {
        const std::lock_guard<std::mutex> lock(FLock);
        flag = value;
    }

    void Wake() {
        const char byte = 1;
        (void)!write(FWake[1], &byte, 1); // a full pipe has its wake-up pending already
    }

    void DrainWake() {
        char drain[64];
        while (read(FWake[0], drain, sizeof drain) > 0) {
        }
    }

    const std::function<void()> FOnReady; // on the reader's thread
    int FWake[2] = {-1, -1};
    std::mutex FLock;
    std::condition_variable FChanged;
    // Under FLock.
    std::unique_ptr<TStringList> FReady;
    int FReadyFirst = 0;
    bool FEnded = false;
    std::exception_ptr FError;
    bool FWanted = true;        // the last batch was taken: the reader may cut the next one
    bool FRestDeferred = false; // the rest of a large file, until the consumer releases it
    bool FStopping = false;
};

} // namespace

// ---- Reader

class ItemStream::Reader {
public:
    Reader(int fd, char separator, const InputLimits& limits, std::function<void()> onReady,
           bool forSortedList, int sortedStart)
        : FInput(fd, separator, limits), FBatcher(separator, !forSortedList),
          FShared(std::move(onReady)), FForSortedList(forSortedList), FSortedStart(sortedStart) {}

    HandOver& Shared() { return FShared; }

    void Run() noexcept {
        try {
            try {
                Loop();
            } catch (const std::bad_alloc&) {
                throw EInput("not enough memory for the input");
            }
        } catch (...) {
            FShared.Publish({}, false, std::current_exception());
        }
    }

private:
    void Loop() {
        FInput.Open();
        FRestAfterTake = FInput.Regular() && !FForSortedList && FInput.FileLeft() > kBatchAtHand;
        FSortFile = FInput.Regular() && FForSortedList;
        for (bool first = true;; first = false) {
            if (FShared.Stopping()) return;
            if (FShared.Wanted() && !MoreAtHand()) Cut(false);
            // The rest of a large file waits until the first batch is taken (and, when the
            // consumer deferred it, until it is released): the window system starts without
            // the reader competing with it for fresh memory.
            if (FRestAfterTake && FBatcher.Delivered() > 0) {
                FRestAfterTake = false;
                if (!FShared.AwaitGoAhead()) return;
            }
            if (!FInput.Regular()) {
                const TWait w = FShared.AwaitInput(FInput.Fd());
                if (w == TWait::Stopped) return;
                if (w == TWait::Woken) continue;
            }
            if (!FInput.ReadMore(first)) return Cut(true);
        }
    }

    // Whether a read would bring more at once (or the end), while the batch is still small:
    // a short input that is all there, or whose end is, comes as one batch with its end. A
    // batch may grow as large as all before it, so that a fast producer's items come in a few
    // batches of doubling size (each sorted batch is merged into all the items before it).
    // All of a regular file is at hand, but a large one's first read comes at once.
    bool MoreAtHand() const {
        if (FInput.Regular()) {
            if (FRestAfterTake && FBatcher.Delivered() == 0) return false;
            return FInput.Total() <= FInput.FileLeft(); // until the read that finds the end
        }
        const size_t buffered = FInput.Buffered();
        if (buffered >= std::max(kBatchAtHand, FInput.Total() - buffered)) return false;
        return FInput.Readable();
    }

    // Hands over the complete items read so far (at the end: all of them, and the end).
    void Cut(bool end) {
        CompleteItems complete = FInput.TakeComplete(end);
        if (complete.Text.empty() && !end) return;
        Batch batch;
        if (!complete.Text.empty()) batch = FBatcher.Make(std::move(complete));
        if (batch.Items && FSortFile) Sort(batch);
        FShared.Publish(std::move(batch), end, nullptr);
    }

    // A file for a sorted list is sorted here, beside the window's start; a large one's first
    // rows in order, found in one pass, go ahead of it.
    void Sort(Batch& batch) {
        if (FSortedStart > 0 && batch.First == 0 && batch.Items->Count() > kSortedStartFrom) {
            auto start = std::make_unique<TStringList>();
            start->AssignSortedStart(*batch.Items, FSortedStart);
            FShared.Publish({std::move(start), 0}, false, nullptr);
        }
        batch.Items->SetSorted(true);
    }

    InputBytes FInput;
    Batcher FBatcher;
    HandOver FShared;
    const bool FForSortedList;
    const int FSortedStart;
    bool FRestAfterTake = false; // a large file's rest is read once the first batch is taken
    bool FSortFile = false;      // a regular file for a sorted list: its batch comes sorted
};

// ---- ItemStream

EInput EmptyInputError() {
    return EInput("no items to choose from (empty input)");
}

void AddItems(const std::vector<AnsiString>& texts, TStringList& into) {
    if (texts.size() + static_cast<size_t>(into.Count()) > static_cast<size_t>(INT_MAX))
        throw EInput("too many items");
    into.Reserve(into.Count() + static_cast<int>(texts.size()));
    TItemData position = into.Count();
    for (const AnsiString& t : texts)
        into.AddData(t, position++);
}

ItemStream::ItemStream(int fd, char separator, const InputLimits& limits,
                       std::function<void()> onReady, bool forSortedList, int sortedStart)
    : FReader(std::make_unique<Reader>(fd, separator, limits, std::move(onReady), forSortedList,
                                       sortedStart)),
      FThread([reader = FReader.get()] { reader->Run(); }) {}

ItemStream::~ItemStream() {
    FReader->Shared().Stop();
    FThread.join();
}

void ItemStream::DeferFileRest() {
    FReader->Shared().DeferFileRest(true);
}

void ItemStream::ReleaseFileRest() {
    FReader->Shared().DeferFileRest(false);
}

ItemStream::Taken ItemStream::Take(std::chrono::steady_clock::time_point deadline) {
    return FReader->Shared().Take(deadline);
}
