#pragma once
// Errors raised inside the event handling of a run. By default the platform reports them in
// a message box and goes on; a script's chooser instead ends the run and reports the first
// one on standard error (exit status 2).

#include "Chslet/Chslet.h"

#include <string>

class RunErrors : public TObject {
public:
    // Takes over Application->OnException until destroyed.
    explicit RunErrors(TChooselet& chooser);
    ~RunErrors() override;

    // Records the first error and ends a modal run (as Cancel would); a modeless loop
    // checks Failed.
    void Fail(const std::string& message);
    bool Failed() const { return !FMessage.empty(); }
    // Raises ERunFailed with the first error, if there was one.
    void ThrowIfFailed() const;

private:
    void Report(TObject* sender, const std::exception& e);
    TChooselet& FChooser;
    TExceptionEvent FPrevious;
    std::string FMessage;
};
