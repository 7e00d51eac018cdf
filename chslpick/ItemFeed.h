#pragma once
// Standard input while the window is up: the window comes up with the first items (the first
// screenful, or what 50 ms brought) and takes the rest in batches as they arrive, while the
// user already scrolls, filters and chooses. Each batch reaches the shown list through a call
// queued for the user-interface thread, where the run handles it like any other message; an
// input error raised there ends the run as any error of a run does.

#include "Chslet/Chslet.h"
#include "chslpick/ItemStream.h"
#include "chslpick/Options.h"
#include "controls/ExtCtrls.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ItemFeed : public std::enable_shared_from_this<ItemFeed> {
public:
    // Starts reading standard input for the chooser, whose PickItems are empty.
    static std::shared_ptr<ItemFeed> Start(TChooselet& chooser, const PickOptions& options);
    ~ItemFeed(); // stops reading
    ItemFeed(const ItemFeed&) = delete;
    ItemFeed& operator=(const ItemFeed&) = delete;

    // Before the window: puts into PickItems what arrives until the first screenful is read or
    // 50 ms after start have passed, whichever is first, and in any case until the items that
    // --select and --select-text name are read (with --select-1 or --exit-0, all of them);
    // or until the input ends, or the --timeout passes. Of a large batch only
    // what the first window needs goes in (unsorted): the rest follows the window's first paint.
    // Raises EInput for an input error.
    void TakeFirstItems(std::chrono::steady_clock::time_point start);
    bool Ended() const { return FEnded || (FStreamEnded && !FPending); }
    // The --timeout passed while TakeFirstItems waited: the run ends before a window.
    bool TimedOut() const { return FTimedOut; }
    // Once the chooser is configured: with --sort, while the input goes on, the title line says
    // how many items are read.
    void ShowProgress();

private:
    ItemFeed(TChooselet& chooser, const PickOptions& options);
    static void Queue(const std::weak_ptr<ItemFeed>& feed, void (ItemFeed::*member)());
    void AwaitFirstPaint();
    void ReadOn();
    void Deliver();
    bool WaitForMore();
    int Screenful() const;
    void TakeFirst(std::unique_ptr<TStringList>& batch, int first);
    int Needed(const TStringList& batch, int from) const;
    bool StartItemsRead() const;
    int TextsNeeded(const TStringList& batch, int from) const;
    size_t MarkFound(std::vector<bool>& found, std::string_view text) const;
    void Append(const TStringList& batch, int from, int count);
    void Hold(const TStringList& batch, int from, int count);
    void MergeHeld();
    void Finish();
    std::string ProgressText() const;
    void SetTitleLine(const std::string& text);

    TChooselet& FChooser;
    const PickOptions& FOptions;
    std::unique_ptr<ItemStream> FStream;
    int FCount = 0;
    bool FStreamEnded = false; // nothing more to take
    bool FEnded = false;       // and all of it is in the list
    bool FProgress = false;
    std::vector<bool> FTextFound; // of each --select-text: an item has it
    bool FTimedOut = false;
    // The rest of a large batch taken before the window, from FPendingFrom on.
    std::unique_ptr<TStringList> FPending;
    int FPendingFrom = 0;
    // With --sort, the batches that came after the window are held and merged into the shown
    // list together: each merge is a pass over the whole list.
    std::unique_ptr<TStringList> FHeld;
    TTimer FMergeTimer{nullptr};
    bool FReadingOn = false; // the window was painted: the rest of the input comes
    TTimer FPaintTimer{nullptr};
    // The last batch taken, when and how many new items: a small one makes the next wait.
    std::chrono::steady_clock::time_point FLastTake;
    int FLastBatch = 0;
    TTimer FTrickleTimer{nullptr};
};
