#include "chslpick/PreviewRunner.h"

#include "chslpick/PreviewCommand.h"
#include "chslpick/PreviewJob.h"
#include "controls/Forms.h"

#include <utility>

PreviewRunner::PreviewRunner(TChooselet& chooser, std::string command)
    : FChooser(chooser), FCommand(std::move(command)),
      FAlive(std::make_shared<PreviewRunner*>(this)) {
    chooser.SetOnPreview(TPreviewEvent(this, &PreviewRunner::Preview));
}

PreviewRunner::~PreviewRunner() {
    FChooser.SetOnPreview(TPreviewEvent());
    for (auto& [id, job] : FJobs)
        job->Stop(); // all of them at once, then each is waited for
    FJobs.clear();
}

// The command of the item left is stopped: its thread kills it and reports nothing more. Its
// thread is joined once it says it has finished, so the list never waits for a kill.
void PreviewRunner::Cancel() {
    const auto it = FJobs.find(FCurrent);
    if (it != FJobs.end()) it->second->Stop();
}

void PreviewRunner::Preview(TObject*, int index, AnsiString itemstr) {
    Cancel();
    const unsigned long id = ++FCurrent;
    const long position = static_cast<long>(FChooser.ItemDataAt(index));
    const std::weak_ptr<PreviewRunner*> alive = FAlive;
    auto report = [alive, id, index](std::string text, bool done) {
        TApplication::QueueCall([alive, id, index, text = std::move(text), done] {
            if (const auto runner = alive.lock()) (*runner)->Show(id, index, text, done);
        });
    };
    auto finished = [alive, id] {
        TApplication::QueueCall([alive, id] {
            if (const auto runner = alive.lock()) (*runner)->FJobs.erase(id);
        });
    };
    FJobs.emplace(id, std::make_unique<PreviewJob>(PreviewCommandLine(FCommand, itemstr, position),
                                                   kPreviewCap, report, finished));
}

// Only the current job's output is shown, and the chooser shows it only while its item is
// still the one asked for.
void PreviewRunner::Show(unsigned long job, int index, const std::string& text, bool) {
    if (job == FCurrent) FChooser.SetPreviewText(index, text);
}
