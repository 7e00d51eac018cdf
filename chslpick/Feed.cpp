#include "chslpick/Feed.h"

#include <unistd.h>

#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFirstWait = std::chrono::milliseconds(50);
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
    : FChooser(chooser), FOptions(options) {}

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
// come sorted from the reader's thread and are merged in.
void ItemFeed::ShowProgress() {
    if (FEnded || !FOptions.Sort) return;
    FStream->SetSortBatches(true);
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

// A window that came up empty starts on its first item once there is one, as a window built
// with items does.
void ItemFeed::Append(const TStringList& batch) {
    if (TSelectForm* form = FChooser.FormInstance()) {
        TListBox& list = *form->SelectList;
        const bool wasEmpty = list.Items()->Count() == 0;
        list.Items()->AddStrings(batch);
        if (wasEmpty && list.ItemIndex() < 0 && list.ViewCount() > 0)
            list.SetItemIndex(list.ViewItem(0));
    } else if (FChooser.PickItems()->Count() == 0)
        FChooser.PickItems()->Assign(batch); // shares the batch's entries
    else
        FChooser.PickItems()->AddStrings(batch);
    FCount += batch.Count();
    for (int i = 0; FOptions.SelectText && !FSelectTextRead && i < batch.Count(); ++i)
        FSelectTextRead = batch.StringView(i) == *FOptions.SelectText;
}

// The title line keeps its place after the end (the final count, or the title asked for): the
// list does not move under a pointer that is about to click.
void ItemFeed::Finish() {
    FEnded = true;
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
