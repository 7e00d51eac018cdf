// Reading the items: a buffer grown by doubling (its pages are remapped, never copied) and
// filled with large reads; each batch hands its complete items' bytes over to a list, which
// splits them and keeps them as its texts' storage, and only the item still open is copied to
// the next buffer.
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
#include <utility>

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

constexpr size_t kFirstRead = size_t{64} << 10;  // the first screenful comes quickly
constexpr size_t kBatchAtHand = size_t{1} << 20; // a cut waits for more at hand up to this
constexpr int kRepeatMax = 1 << 16;              // a first batch up to this many items comes again

} // namespace

class ItemStream::Reader {
public:
    Reader(int fd, char separator, const InputLimits& limits, std::function<void()> onReady,
           bool forSortedList)
        : FFd(fd), FSeparator(separator), FLimits(limits), FWatch(FLimits, separator),
          FOnReady(std::move(onReady)), FForSortedList(forSortedList),
          FBuffer(std::make_unique<TSystemBuffer>()) {
        if (pipe2(FWake, O_CLOEXEC | O_NONBLOCK) != 0)
            throw EInput(std::string("cannot read standard input: ") + std::strerror(errno));
    }
    ~Reader() {
        close(FWake[0]);
        close(FWake[1]);
    }

    void Run() noexcept {
        try {
            try {
                Loop();
            } catch (const std::bad_alloc&) {
                throw EInput("not enough memory for the input");
            }
        } catch (...) {
            Publish(nullptr, 0, false, std::current_exception());
        }
    }

    void HoldRest() { Set(FHeldForReadOn, true); }

    void ReadOn() {
        Set(FHeldForReadOn, false);
        Wake();
    }

    void Stop() {
        Set(FStopping, true);
        Wake();
    }

    Taken Take(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock<std::mutex> lock(FLock);
        if (deadline > std::chrono::steady_clock::now())
            FChanged.wait_until(lock, deadline, [this] { return FReady || FEnded || FError; });
        if (FError) std::rethrow_exception(FError);
        Taken taken{std::move(FReady), FEnded, FReadyFirst};
        if (taken.Items && !FEnded) {
            FWanted = true;
            lock.unlock();
            Wake();
        }
        return taken;
    }

private:
    enum class TWait { Readable, Woken, Stopped };

    void Loop() {
        struct stat st {};
        const off_t at = lseek(FFd, 0, SEEK_CUR);
        if (fstat(FFd, &st) == 0 && S_ISREG(st.st_mode) && at >= 0) {
            FRegular = true;
            // What is left of a regular file is known: a rest over the limit is refused unread.
            if (st.st_size > at) {
                FFileLeft = static_cast<size_t>(st.st_size - at);
                FWatch.Check(FFileLeft);
            }
            FHoldRest = !FForSortedList && FFileLeft > kBatchAtHand;
        }
        for (bool first = true;; first = false) {
            if (Flag(FStopping)) return;
            if (Flag(FWanted) && !MoreAtHand()) Cut(false);
            // The rest of a large file waits until the first batch is taken (and, when the
            // consumer asked, until it reads on): the window system starts without the reader
            // competing with it for fresh memory.
            if (FHoldRest && FDelivered > 0) {
                FHoldRest = false;
                if (!WaitForTake()) return;
            }
            if (!FRegular) {
                const TWait w = WaitForInput();
                if (w == TWait::Stopped) return;
                if (w == TWait::Woken) continue;
            }
            if (!ReadMore(first)) return Cut(true);
        }
    }

    // Whether a read would bring more at once (or the end), while the batch is still small:
    // a short input that is all there, or whose end is, comes as one batch with its end. A
    // batch may grow as large as all before it, so that a fast producer's items come in a few
    // batches of doubling size (each sorted batch is merged into all the items before it).
    // All of a regular file is at hand, but a large one's first read comes at once.
    bool MoreAtHand() const {
        if (FRegular) {
            if (FHoldRest && FDelivered == 0) return false;
            return FTotal <= FFileLeft; // until the read that finds the end
        }
        if (FBuffer->Size() >= std::max(kBatchAtHand, FTotal - FBuffer->Size())) return false;
        pollfd p{FFd, POLLIN, 0};
        return poll(&p, 1, 0) == 1;
    }

    // One read into the buffer's end; false at the end of the input.
    bool ReadMore(bool first) {
        const size_t allowed = FWatch.Allowance(FTotal);
        size_t goal =
            FFileLeft > FTotal ? FFileLeft - FTotal + 1 : std::max(kBlock, FBuffer->Size());
        if (first) goal = std::min(goal, kFirstRead);
        goal = std::min(goal, allowed);
        if (FBuffer->Room() < std::min(goal, kBlock / 2)) FBuffer->Reserve(goal);
        const size_t ask = std::min({FBuffer->Room(), allowed, first ? kFirstRead : SIZE_MAX});
        for (;;) {
            const ssize_t n = read(FFd, FBuffer->End(), ask);
            if (n == 0) {
                FWatch.Ended();
                return false;
            }
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN) return true; // a non-blocking descriptor: wait again
                throw EInput(std::string("cannot read standard input: ") + std::strerror(errno));
            }
            FTotal += static_cast<size_t>(n);
            FWatch.Arrived(FBuffer->End(), static_cast<size_t>(n), FTotal);
            FBuffer->Added(static_cast<size_t>(n));
            return true;
        }
    }

    // False once the stream stops.
    bool WaitForTake() {
        for (;;) {
            if (Flag(FStopping)) return false;
            if (Flag(FWanted) && !Flag(FHeldForReadOn)) return true;
            pollfd woken{FWake[0], POLLIN, 0};
            if (poll(&woken, 1, -1) < 0 && errno != EINTR)
                throw EInput(std::string("cannot read standard input: ") + std::strerror(errno));
            DrainWake();
        }
    }

    void DrainWake() {
        char drain[64];
        while (read(FWake[0], drain, sizeof drain) > 0) {
        }
    }

    TWait WaitForInput() {
        pollfd watched[2] = {{FFd, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        for (;;) {
            if (poll(watched, 2, -1) < 0) {
                if (errno == EINTR) continue;
                throw EInput(std::string("cannot read standard input: ") + std::strerror(errno));
            }
            if (watched[1].revents) {
                DrainWake();
                return Flag(FStopping) ? TWait::Stopped : TWait::Woken;
            }
            if (watched[0].revents) return TWait::Readable; // data, the end or an error: read says
        }
    }

    // Hands over the complete items read so far (at the end: all of them); the item still
    // open moves to a new buffer.
    void Cut(bool end) {
        size_t length = FBuffer->Size();
        if (!end && length == 0) return;
        if (!end) {
            // Only what arrived since the last look: a long item read in many pieces is
            // scanned once, not once per piece.
            const char* from = FBuffer->Data() + FScanned;
            const void* last = memrchr(from, FSeparator, FBuffer->Size() - FScanned);
            FScanned = FBuffer->Size();
            if (!last) return;
            length = static_cast<size_t>(static_cast<const char*>(last) - FBuffer->Data()) + 1;
        }
        std::unique_ptr<TStringList> batch;
        TItemData first = FDelivered;
        if (length > 0) {
            auto next = std::make_unique<TSystemBuffer>();
            const size_t open = FBuffer->Size() - length;
            if (open > 0) {
                next->Reserve(std::max(open, kBlock));
                std::memcpy(next->End(), FBuffer->Data() + length, open);
                next->Added(open);
            }
            const std::string_view text(FBuffer->Data(), length);
            batch = std::make_unique<TStringList>();
            if (FRepeat && !FForSortedList) {
                batch->AddStrings(*FRepeat);
                first = 0;
            }
            const int repeated = batch->Count();
            try {
                batch->AddSeparated(FBuffer->Release(), text, FSeparator, FDelivered);
            } catch (const std::length_error&) {
                throw EInput("too many items (at most " + std::to_string(INT_MAX) + ")");
            }
            FBuffer = std::move(next);
            FScanned = open; // the open item holds no separator
            const bool wasFirst = FDelivered == 0;
            FDelivered += batch->Count() - repeated;
            FRepeat.reset();
            // A copy of the entries of the reader's own, sharing only the texts, which nobody
            // writes: the batch goes to the consumer, whose lists may share its entries and
            // change them on the consumer's thread.
            if (wasFirst && batch->Count() <= kRepeatMax) {
                FRepeat = std::make_unique<TStringList>();
                FRepeat->AddStrings(*batch);
            }
        }
        Publish(std::move(batch), static_cast<int>(first), end, nullptr);
    }

    // A batch cut while the one before waits untaken (only at the end) joins it, or replaces
    // it when it begins with its items.
    void Publish(std::unique_ptr<TStringList> batch, int first, bool end,
                 std::exception_ptr error) {
        {
            const std::lock_guard<std::mutex> lock(FLock);
            if (batch) {
                if (FReady && first != FReadyFirst) {
                    FReady->AddStrings(*batch);
                } else {
                    FReady = std::move(batch);
                    FReadyFirst = first;
                }
            }
            FEnded = FEnded || end;
            if (error) FError = error;
            FWanted = false;
        }
        FChanged.notify_all();
        if (FOnReady) FOnReady();
    }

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

    // The reader's own.
    const int FFd;
    const char FSeparator;
    const InputLimits FLimits;
    LimitWatch FWatch;
    const std::function<void()> FOnReady;
    const bool FForSortedList;
    std::unique_ptr<TSystemBuffer> FBuffer;
    size_t FScanned = 0;                  // the buffer's first bytes, known to hold no separator
    std::unique_ptr<TStringList> FRepeat; // a copy of the first batch's entries, while the
                                          // second is to repeat them
    size_t FTotal = 0;
    size_t FFileLeft = 0; // of a regular file, at the start
    bool FRegular = false;
    bool FHoldRest = false; // a large file's rest, until the first batch is taken
    TItemData FDelivered = 0;
    int FWake[2] = {-1, -1};

    // Shared with the consumer.
    std::mutex FLock;
    std::condition_variable FChanged;
    std::unique_ptr<TStringList> FReady;
    int FReadyFirst = 0;
    bool FEnded = false;
    std::exception_ptr FError;
    bool FWanted = true;
    bool FHeldForReadOn = false; // the rest of a large file, until the consumer reads on
    bool FStopping = false;
};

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
                       std::function<void()> onReady, bool forSortedList)
    : FReader(std::make_unique<Reader>(fd, separator, limits, std::move(onReady), forSortedList)),
      FThread([reader = FReader.get()] { reader->Run(); }) {}

ItemStream::~ItemStream() {
    FReader->Stop();
    FThread.join();
}

void ItemStream::HoldRest() {
    FReader->HoldRest();
}

void ItemStream::ReadOn() {
    FReader->ReadOn();
}

ItemStream::Taken ItemStream::Take(std::chrono::steady_clock::time_point deadline) {
    return FReader->Take(deadline);
}
