#pragma once
// --preview: the chooser's preview pane shows the output of a shell command for the current
// item. Each command runs in a thread of its own, in a process group of its own; its output
// (standard output and error together, at most kPreviewCap bytes) comes to the user-interface
// thread through the call queue, so the list never waits for it. A move to another item
// cancels the command of the item left (its whole process group is killed) and drops whatever
// it had written; a command still running shows what it wrote so far, one that failed its
// exit status.

#include "Chslet/Chslet.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

// Bytes of output kept: the pane takes in this much within a frame or two (bench_preview).
inline constexpr size_t kPreviewCap = size_t{256} << 10;

class PreviewJob;

class PreviewRunner : public TObject {
public:
    // Binds the chooser's OnPreview; command is --preview's text.
    PreviewRunner(TChooselet& chooser, std::string command);
    // Kills every command still running and waits for their threads.
    ~PreviewRunner() override;
    PreviewRunner(const PreviewRunner&) = delete;
    PreviewRunner& operator=(const PreviewRunner&) = delete;

    void Preview(TObject* sender, int index, AnsiString itemstr);

private:
    void Show(unsigned long job, int index, const std::string& text, bool done);
    void Cancel();

    TChooselet& FChooser;
    const std::string FCommand;
    unsigned long FCurrent = 0; // the job whose output the pane may show
    std::map<unsigned long, std::unique_ptr<PreviewJob>> FJobs; // running or not yet joined
    std::shared_ptr<PreviewRunner*> FAlive; // queued calls find it gone once destroyed
};
