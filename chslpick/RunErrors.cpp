#include "chslpick/RunErrors.h"

#include "chslpick/Pick.h"

TRunErrors::TRunErrors(TChooselet& chooser) : FChooser(chooser) {
    FPrevious = Application->OnException;
    Application->OnException = TExceptionEvent(this, &TRunErrors::Report);
}

TRunErrors::~TRunErrors() {
    Application->OnException = FPrevious;
}

void TRunErrors::Report(TObject*, const std::exception& e) {
    Fail(*e.what() ? e.what() : "unexpected error");
}

void TRunErrors::Fail(const std::string& message) {
    if (FMessage.empty()) FMessage = message;
    if (TSelectForm* form = FChooser.FormInstance(); form && form->InModalRun())
        form->SetModalResult(mrCancel);
}

void TRunErrors::ThrowIfFailed() const {
    if (Failed()) throw ERunFailed(FMessage);
}
