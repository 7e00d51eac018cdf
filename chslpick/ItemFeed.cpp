#include "chslpick/ItemFeed.h"

#include "rtl/Assert.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFirstWait = std::chrono::milliseconds(50);
// A regular file for a sorted list comes sorted, its first screenful ahead of the rest: the
// window waits for that screenful up to this long rather than come up empty.
constexpr auto kSortedFileWait = std::chrono::milliseconds(1000);
// How long sorted items may be held before they are shown: the list changes ten times a
// second to the eye, and a fast producer's batches are merged in together.
constexpr unsigned kMergeDelayMs = 90;
// The list's ItemHeight: a window of height H shows fewer than H / kRowHeight + 1 rows.
constexpr int kRowHeight = 13;
// Of a batch with this many items more than the first window needs, the rest waits until the
// window is painted: the window comes up as soon with a million items as with a thousand.
constexpr int kPutOff = 1 << 16;
// How long the rest waits for the window's first paint at most.
constexpr unsigned kPaintWaitMs = 300;
// A producer that writes a line at a time (a slow find, a log) would have the window take
// and repaint each line: after a batch this small, the next waits until this long after it,
// so the list still changes ten times a second to the eye but costs a few repaints.
constexpr int kTrickleBatch = 1024;
constexpr unsigned kTrickleGapMs = 90;

// "12,345 items".
std::string CountText(int n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits + (n == 1 ? " item" : " items");
}

} // namespace

std::shared_ptr<ItemFeed> ItemFeed::Start(TChooselet& chooser, const PickOptions& o) {
    std::shared_ptr<ItemFeed> feed(new ItemFeed(chooser, o));
    // The reader's thread queues the hand-over; a call that comes after the feed is gone finds
    // nothing to hand over to.
    const std::weak_ptr<ItemFeed> weak = feed;
    feed->FStream = std::make_unique<ItemStream>(
        STDIN_FILENO, o.NulSeparated ? '\0' : '\n', InputLimits{.Total = o.MaxInput},
        [weak] { Queue(weak, &ItemFeed::Deliver); }, o.Sort, o.Sort ? feed->Screenful() : 0);
    feed->FStream->DeferFileRest(); // read on once the window is painted (AwaitFirstPaint)
    chooser.SetReading(true);       // the filter line's count says so until Finish
    chooser.SetOnFirstPaint(TNotifyEvent([weak](TObject*) {
        if (const std::shared_ptr<ItemFeed> f = weak.lock()) f->ReadOn();
    }));
    return feed;
}

// Calls the feed's member on the user-interface thread, unless the feed is gone by then.
void ItemFeed::Queue(const std::weak_ptr<ItemFeed>& feed, void (ItemFeed::*member)()) {
    TApplication::QueueCall([feed, member] {
        if (const std::shared_ptr<ItemFeed> f = feed.lock()) (f.get()->*member)();
    });
}

ItemFeed::ItemFeed(TChooselet& chooser, const PickOptions& options)
    : FChooser(chooser), FOptions(options) {
    FMergeTimer.SetEnabled(false);
    FMergeTimer.SetInterval(kMergeDelayMs);
    FMergeTimer.SetOnTimer(TNotifyEvent([this](TObject*) { MergeHeld(); }));
    FPaintTimer.SetEnabled(false);
    FPaintTimer.SetInterval(kPaintWaitMs);
    FPaintTimer.SetOnTimer(TNotifyEvent([this](TObject*) { ReadOn(); }));
    FTrickleTimer.SetEnabled(false);
    FTrickleTimer.SetOnTimer(TNotifyEvent([this](TObject*) {
        FTrickleTimer.SetEnabled(false);
        Deliver();
    }));
}

ItemFeed::~ItemFeed() = default;

void ItemFeed::TakeFirstItems(Clock::time_point start) {
    struct stat st {};
    const bool sortedFile = FOptions.Sort && fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode);
    const Clock::time_point deadline = start + (sortedFile ? kSortedFileWait : kFirstWait);
    // --timeout counts from the start, also while the window waits for the items it needs.
    const Clock::time_point limit = FOptions.TimeoutMs
                                        ? start + std::chrono::milliseconds(*FOptions.TimeoutMs)
                                        : Clock::time_point::max();
    FTextFound.assign(FOptions.SelectText.size(), false);
    while (!FPending) {
        const bool selectRead = StartItemsRead();
        const bool enough = FCount >= Screenful() || Clock::now() >= deadline;
        // Done waiting: what is ready still comes along (the window system may have taken
        // longer to start than the wait).
        const bool done = enough && selectRead;
        if (enough && !selectRead) FStream->ReleaseFileRest(); // the window waits for that item
        ItemStream::Taken t = FStream->Take(done     ? Clock::time_point::min()
                                            : enough ? limit
                                                     : std::min(deadline, limit));
        FStreamEnded = t.Ended;
        if (t.Items) TakeFirst(t.Items, t.First);
        if (FStreamEnded || done) break;
        if (Clock::now() >= limit) return void(FTimedOut = true);
    }
    if (Ended()) return;
    Queue(weak_from_this(), &ItemFeed::AwaitFirstPaint); // once the window's run has begun
}

// The rest of the input (of a large file, or of a large batch put off) follows the window's
// first paint (the chooser's OnFirstPaint calls ReadOn): reading and splitting tens of
// megabytes beside the window system's start would hold the window back. A window that does
// not paint in kPaintWaitMs gets it anyway.
void ItemFeed::AwaitFirstPaint() {
    if (FReadingOn) return;
    if (!FChooser.Showing()) return ReadOn();
    FPaintTimer.SetEnabled(true);
}

void ItemFeed::ReadOn() {
    FPaintTimer.SetEnabled(false);
    if (FReadingOn) return;
    FReadingOn = true;
    FStream->ReleaseFileRest();
    Deliver();
}

// The items the first window starts on are in: those --select names, those --select-text names
// (or the end shows that some are not there), and with --select-1 or --exit-0 the whole input.
bool ItemFeed::StartItemsRead() const {
    if (FOptions.WaitsForTheEnd()) return false;
    for (const int p : FOptions.Select)
        if (p >= FCount) return false;
    return std::find(FTextFound.begin(), FTextFound.end(), false) == FTextFound.end();
}

// How many of the batch's items from `from` on hold the --select-text items not yet read; all
// of them while one is not among them.
int ItemFeed::TextsNeeded(const TStringList& batch, int from) const {
    std::vector<bool> found = FTextFound;
    auto missing = static_cast<size_t>(std::count(found.begin(), found.end(), false));
    if (missing == 0) return 0;
    for (int i = from; i < batch.Count() && missing > 0; ++i) {
        missing -= MarkFound(found, batch.StringView(i));
        if (missing == 0) return i - from + 1;
    }
    return batch.Count() - from;
}

// Marks the --select-text texts not yet found that are exactly text; how many.
size_t ItemFeed::MarkFound(std::vector<bool>& found, std::string_view text) const {
    size_t marked = 0;
    for (size_t t = 0; t < found.size(); ++t)
        if (!found[t] && FOptions.SelectText[t] == text) {
            found[t] = true;
            ++marked;
        }
    return marked;
}

int ItemFeed::Screenful() const {
    return FOptions.Height / kRowHeight + 1;
}

// Items of a batch taken before the window; a large one is put off but for what the first
// window needs.
void ItemFeed::TakeFirst(std::unique_ptr<TStringList>& batch, int first) {
    const int from = FCount - first; // the items it repeats, which are in already
    const int fresh = batch->Count() - from;
    const int needed = FOptions.Sort ? fresh : Needed(*batch, from);
    Append(*batch, from, needed);
    if (needed < fresh) {
        FPendingFrom = from + needed;
        FPending = std::move(batch);
    }
}

// How many of the batch's items from `from` on the first window needs: a screenful, and up to
// the items that --select and --select-text name (all of them while one of those is not
// among them); all of them unless the rest is large.
int ItemFeed::Needed(const TStringList& batch, int from) const {
    const int fresh = batch.Count() - from;
    if (FOptions.WaitsForTheEnd()) return fresh; // the whole input before the window
    int needed = std::max(Screenful() - FCount, 0);
    for (const int p : FOptions.Select)
        if (p >= FCount) needed = std::max(needed, p - FCount + 1);
    needed = std::max(needed, TextsNeeded(batch, from));
    return fresh - needed >= kPutOff ? needed : fresh;
}

// The items before the window are sorted once, by the window's build; the batches after it
// are held and merged in together (see Hold).
void ItemFeed::ShowProgress() {
    if (Ended() || !FOptions.Sort) return;
    FProgress = true;
    FChooser.SetShowTitle(true);
    SetTitleLine(ProgressText());
}

// A batch is ready: into the window's list while there is one (its current item, selection
// and scroll position stay), else into PickItems, from which the next window is built.
void ItemFeed::Deliver() {
    if (FEnded || (FPending && !FReadingOn)) return; // the put-off rest comes first
    if (FPending) {                                  // first, in the input's order
        const std::unique_ptr<TStringList> rest = std::move(FPending);
        Append(*rest, FPendingFrom, rest->Count() - FPendingFrom);
    }
    if (WaitForMore()) return;
    ItemStream::Taken t;
    if (!FStreamEnded) {
        t = FStream->Take();
        if (t.Items) {
            FLastTake = Clock::now();
            FLastBatch = t.Items->Count() - (FCount - t.First);
        }
        FStreamEnded = t.Ended;
        const int from = FCount - t.First; // the items it repeats, which are in already
        if (t.Items) Append(*t.Items, from, t.Items->Count() - from);
    }
    if (FStreamEnded) return Finish();
    if (t.Items && FProgress) SetTitleLine(ProgressText());
}

// After a small batch the next one waits, untaken, until kTrickleGapMs after it: the reader
// gathers what comes meanwhile into one batch.
bool ItemFeed::WaitForMore() {
    if (FStreamEnded || FLastBatch >= kTrickleBatch) return false;
    const auto since =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - FLastTake);
    if (since.count() >= kTrickleGapMs) return false;
    if (!FTrickleTimer.Enabled()) {
        FTrickleTimer.SetInterval(kTrickleGapMs - static_cast<unsigned>(since.count()));
        FTrickleTimer.SetEnabled(true);
    }
    return true;
}

// Appends count of the batch's items from `from` on.
void ItemFeed::Append(const TStringList& batch, int from, int count) {
    CHSL_ASSERT(from >= 0 && from + count <= batch.Count(), "a batch repeats only items taken");
    if (count == 0) return;
    // A sorted batch (a file's) goes straight in, unless held items would then come after it.
    if (FProgress && !(batch.Sorted() && !FHeld))
        Hold(batch, from, count);
    else
        FChooser.AddItems(batch, from, count); // shares the batch's entries
    FCount += count;
    const auto missing = [this] {
        return std::find(FTextFound.begin(), FTextFound.end(), false) != FTextFound.end();
    };
    for (int i = from; i < from + count && missing(); ++i)
        MarkFound(FTextFound, batch.StringView(i));
}

// Held items are shown once the first of them waited kMergeDelayMs, and at the end: while a
// fast producer writes, the batches are merged in together, about ten times a second.
void ItemFeed::Hold(const TStringList& batch, int from, int count) {
    if (!FHeld) FHeld = std::make_unique<TStringList>();
    FHeld->AddRange(batch, from, count);
    if (!FMergeTimer.Enabled()) FMergeTimer.SetEnabled(true);
}

// The held items go into their sorted places together.
void ItemFeed::MergeHeld() {
    FMergeTimer.SetEnabled(false);
    if (!FHeld) return;
    const std::unique_ptr<TStringList> held = std::move(FHeld);
    FChooser.AddItems(*held, 0, held->Count());
}

// The title line keeps its place after the end (the final count, or the title asked for): the
// list does not move under a pointer that is about to click.
void ItemFeed::Finish() {
    FEnded = true;
    MergeHeld();
    FChooser.SetReading(false);
    if (FCount == 0 && !FOptions.AcceptTyped) throw EmptyInputError(); // else a plain prompt
    if (FProgress) SetTitleLine(FOptions.Title ? *FOptions.Title : CountText(FCount));
}

std::string ItemFeed::ProgressText() const {
    const std::string reading = "reading\xE2\x80\xA6 " + CountText(FCount);
    if (FOptions.Title) return *FOptions.Title + " (" + reading + ")";
    return "R" + reading.substr(1);
}

void ItemFeed::SetTitleLine(const std::string& text) {
    FChooser.SetStatusText(text);
}
