#include "chslpick/Feed.h"

#include <unistd.h>

#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFirstWait = std::chrono::milliseconds(50);
// How long sorted items may be held before they are shown.
constexpr unsigned kMergeDelayMs = 200;
// The list's ItemHeight: a window of height H shows fewer than H / kRowHeight + 1 rows.
constexpr int kRowHeight = 13;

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
    feed->FStream =
        std::make_unique<ItemStream>(STDIN_FILENO, o.NulSeparated ? '\0' : '\n',
                                     InputLimits{.Total = o.MaxInput}, false, [weak] {
                                         TApplication::QueueCall([weak] {
                                             if (const std::shared_ptr<ItemFeed> f = weak.lock())
                                                 f->Deliver();
                                         });
                                     });
    return feed;
}

ItemFeed::ItemFeed(TChooselet& chooser, const PickOptions& options)
    : FChooser(chooser), FOptions(options) {
    FMergeTimer.SetEnabled(false);
    FMergeTimer.SetInterval(kMergeDelayMs);
    FMergeTimer.SetOnTimer(TNotifyEvent([this](TObject*) { MergeHeld(); }));
}

ItemFeed::~ItemFeed() = default;

void ItemFeed::TakeFirstItems(Clock::time_point start) {
    const Clock::time_point deadline = start + kFirstWait;
    const int screenful = FOptions.Height / kRowHeight + 1;
    for (;;) {
        const bool selectRead = (!FOptions.Select || *FOptions.Select < FCount) &&
                                (!FOptions.SelectText || FSelectTextRead);
        const bool enough = FCount >= screenful || Clock::now() >= deadline;
        // Done waiting: what is ready still comes along (the window system may have taken
        // longer to start than the wait).
        const bool done = enough && selectRead;
        ItemStream::Taken t = FStream->Take(done     ? Clock::time_point::min()
                                            : enough ? Clock::time_point::max()
                                                     : deadline);
        if (t.Items) Append(*t.Items);
        FEnded = t.Ended;
        if (FEnded || done) return;
    }
}

// The items before the window are sorted once, by the window's build; the batches after it
// are held and merged in together (see Hold).
void ItemFeed::ShowProgress() {
    if (FEnded || !FOptions.Sort) return;
    FProgress = true;
    FChooser.SetShowTitle(true);
    SetTitleLine(ProgressText());
}

// A batch is ready: into the window's list while there is one (its current item, selection
// and scroll position stay), else into PickItems, from which the next window is built.
void ItemFeed::Deliver() {
    if (FEnded) return;
    ItemStream::Taken t = FStream->Take();
    if (t.Items) Append(*t.Items);
    if (t.Ended) return Finish();
    if (t.Items && FProgress) SetTitleLine(ProgressText());
}

void ItemFeed::Append(const TStringList& batch) {
    if (TSelectForm* form = FChooser.FormInstance()) {
        if (FProgress)
            Hold(batch);
        else
            AddToList(*form->SelectList, batch);
    } else if (FChooser.PickItems()->Count() == 0)
        FChooser.PickItems()->Assign(batch); // shares the batch's entries
    else
        FChooser.PickItems()->AddStrings(batch);
    FCount += batch.Count();
    for (int i = 0; FOptions.SelectText && !FSelectTextRead && i < batch.Count(); ++i)
        FSelectTextRead = batch.StringView(i) == *FOptions.SelectText;
}

void ItemFeed::AddToList(TListBox& list, const TStringList& items) {
    const bool wasEmpty = list.Items()->Count() == 0;
    list.Items()->AddStrings(items);
    StartOnTheFirstRow(list, wasEmpty);
}

// A window that came up empty starts on its first row once there is one, as a window built
// with items does.
void ItemFeed::StartOnTheFirstRow(TListBox& list, bool wasEmpty) {
    if (wasEmpty && list.ItemIndex() < 0 && list.ViewCount() > 0)
        list.SetItemIndex(list.ViewItem(0));
}

// Held items are shown once the first of them waited kMergeDelayMs, and at the end: while a
// fast producer writes, the list is sorted anew a few times a second, not once a batch.
void ItemFeed::Hold(const TStringList& batch) {
    if (!FHeld) FHeld = std::make_unique<TStringList>();
    FHeld->AddStrings(batch);
    if (!FMergeTimer.Enabled()) FMergeTimer.SetEnabled(true);
}

// Few held items are sorted and merged in; as many as a quarter of the list are appended and
// the whole list sorted once, which costs less than a merge that interleaves them one by one.
// Either way each item's state follows it to its place.
void ItemFeed::MergeHeld() {
    FMergeTimer.SetEnabled(false);
    TSelectForm* form = FChooser.FormInstance();
    if (!FHeld || !form) return;
    const std::unique_ptr<TStringList> held = std::move(FHeld);
    TListBox& list = *form->SelectList;
    const bool wasEmpty = list.Items()->Count() == 0;
    if (held->Count() * 4 >= list.Items()->Count()) {
        list.SetSorted(false);
        list.Items()->AddStrings(*held);
        list.SetSorted(true);
    } else {
        held->SetSorted(true);
        list.Items()->AddStrings(*held);
    }
    StartOnTheFirstRow(list, wasEmpty); // once sorted: the first row, not the first item read
}

// The title line keeps its place after the end (the final count, or the title asked for): the
// list does not move under a pointer that is about to click.
void ItemFeed::Finish() {
    FEnded = true;
    MergeHeld();
    if (FCount == 0) throw EmptyInputError();
    if (FProgress) SetTitleLine(FOptions.Title ? *FOptions.Title : CountText(FCount));
}

std::string ItemFeed::ProgressText() const {
    const std::string reading = "reading\xE2\x80\xA6 " + CountText(FCount);
    if (FOptions.Title) return *FOptions.Title + " (" + reading + ")";
    return "R" + reading.substr(1);
}

void ItemFeed::SetTitleLine(const std::string& text) {
    FChooser.SetTitle(text);
    if (TSelectForm* form = FChooser.FormInstance()) form->title->SetCaption(text);
}
