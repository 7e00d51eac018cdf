// The modeless stream: the always-on-top list stays up and every double-click writes its item
// at once. Closing the window only hides a modeless chooser window, so the loop watches for
// that between events (each HandleMessage waits for the next event; closing makes some).
#include "chslpick/ReaderWatch.h"
#include "chslpick/Run.h"
#include "chslpick/RunErrors.h"
#include "chslpick/RunTimeout.h"

#include <unistd.h>

#include <cerrno>

namespace {

class DoubleClickWriter : public TObject {
public:
    DoubleClickWriter(TChooselet& chooser, const PickOptions& o, ChoiceWriter& out,
                      RunErrors& errors)
        : FChooser(chooser), FPrintIndex(o.PrintIndex), FOut(out), FErrors(errors) {}

    void DblClickItem(TObject*, int index, AnsiString itemstr) {
        try {
            if (FPrintIndex)
                FOut.AddPosition(FChooser.ItemDataAt(index));
            else
                FOut.AddText(itemstr);
            FOut.Flush();
        } catch (const std::exception& e) {
            FErrors.Fail(e.what());
        }
    }

private:
    TChooselet& FChooser;
    bool FPrintIndex;
    ChoiceWriter& FOut;
    RunErrors& FErrors;
};

} // namespace

int RunModeless(TChooselet& chooser, const PickOptions& o, ChoiceWriter& out) {
    RunErrors errors(chooser);
    DoubleClickWriter writer(chooser, o, out, errors);
    chooser.SetOnDblClickItem(TDblClickItemEvent(&writer, &DoubleClickWriter::DblClickItem));
    // Nothing is left to deliver once the output's reader is gone: the run ends with its error.
    const ReaderWatch watch(STDOUT_FILENO, [&errors] { errors.Fail(OutputError(EPIPE).what()); });
    const RunTimeout timeout(chooser, o.TimeoutMs);
    chooser.Show();
    while (!errors.Failed() && chooser.Showing())
        Application->HandleMessage();
    chooser.Hide();
    chooser.SetOnDblClickItem({});
    errors.ThrowIfFailed();
    return timeout.Expired() ? kExitTimeout : kExitChosen;
}
