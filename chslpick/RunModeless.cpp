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

// Writes each double-clicked item, and the current item of an action.
class DoubleClickWriter : public TObject {
public:
    DoubleClickWriter(TChooselet& chooser, const PickOptions& o, ChoiceWriter& out,
                      RunErrors& errors)
        : FChooser(chooser), FFormat(o.Output()), FActions(o.Actions), FOut(out), FErrors(errors) {}

    void DblClickItem(TObject*, int index, AnsiString itemstr) {
        Write([&] { Add(index, itemstr); });
    }

    // An action writes the current item (none without one) and ends the run with its status.
    void Action(TObject*, int action, int index, AnsiString itemstr) {
        if (index >= 0) Write([&] { Add(index, itemstr); });
        FActionStatus = FActions[static_cast<size_t>(action)].Status;
        FChooser.Hide();
    }

    int ActionStatus() const { return FActionStatus; }

    // --timeout-accepts: the marked items in the order shown, else the current one.
    void WriteChoice() {
        const TSelectForm* form = FChooser.FormInstance();
        if (!form) return;
        const TListBox& list = *form->SelectList;
        Write([&] {
            const int count = list.Items()->Count();
            const bool marked = list.MultiSelect() && list.SelCount() > 0;
            for (int i = 0; marked && i < count; ++i)
                if (list.Selected(i)) Add(i, list.Items()->StringView(i));
            if (!marked && list.ItemIndex() >= 0)
                Add(list.ItemIndex(), list.Items()->StringView(list.ItemIndex()));
        });
    }

private:
    void Add(int index, std::string_view text) {
        const TSelectForm* form = FChooser.FormInstance();
        const AnsiString query = form && form->filteredit ? form->filteredit->Text() : AnsiString();
        FFormat.Add(FOut, text, FChooser.ItemDataAt(index), query);
    }

    template <class F> void Write(const F& add) {
        try {
            add();
            FOut.Flush();
        } catch (const std::exception& e) {
            FErrors.Fail(e.what());
        }
    }

    TChooselet& FChooser;
    ChoiceFormat FFormat;
    const std::vector<PickAction>& FActions;
    int FActionStatus = 0;
    ChoiceWriter& FOut;
    RunErrors& FErrors;
};

} // namespace

int RunModeless(TChooselet& chooser, const PickOptions& o, ChoiceWriter& out,
                std::chrono::steady_clock::time_point start) {
    RunErrors errors(chooser);
    DoubleClickWriter writer(chooser, o, out, errors);
    chooser.SetOnDblClickItem(TDblClickItemEvent(&writer, &DoubleClickWriter::DblClickItem));
    chooser.SetOnAction(TActionEvent(&writer, &DoubleClickWriter::Action));
    // Nothing is left to deliver once the output's reader is gone: the run ends with its error.
    const ReaderWatch watch(STDOUT_FILENO, [&errors] { errors.Fail(OutputError(EPIPE).what()); });
    const RunTimeout timeout(chooser, o, start, [&] {
        if (o.TimeoutAccepts) writer.WriteChoice();
    });
    chooser.Show();
    while (!errors.Failed() && chooser.Showing())
        Application->HandleMessage();
    chooser.Hide();
    chooser.SetOnDblClickItem({});
    chooser.SetOnAction({});
    errors.ThrowIfFailed();
    if (writer.ActionStatus()) return writer.ActionStatus();
    return timeout.Expired() ? kExitTimeout : kExitChosen;
}
