/*
 * Replaces the application's exception handler while it lives and keeps the first error's message,
 * to be thrown once the hidden chooser's run has returned.
 */
#include "chslpick/RunErrors.h"

#include "chslpick/ExitStatus.h"

RunErrors::RunErrors(TChooselet& chooser) : FChooser(chooser) {
    FPrevious = Application->OnException;
    Application->OnException = TExceptionEvent(this, &RunErrors::Report);
}

RunErrors::~RunErrors() {
    Application->OnException = FPrevious;
}

void RunErrors::Report(TObject*, const std::exception& e) {
    // An empty message would count as no error in Failed.
    Fail(*e.what() ? e.what() : "unexpected error");
}

void RunErrors::Fail(const std::string& message) {
    if (FMessage.empty()) FMessage = message;
    if (FChooser.Running()) FChooser.Hide(); // the run ends; its error is raised after it
}

void RunErrors::ThrowIfFailed() const {
    if (Failed()) throw ERunFailed(FMessage);
}
