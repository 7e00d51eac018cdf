// chslpick: a list chooser for shell scripts. The main flow: the standard streams, the command
// line, the display, the items (read while the window system starts, and on during the run),
// the run, the exit status.
#include "chslpick/ChoiceWriter.h"
#include "chslpick/DisplayCheck.h"
#include "chslpick/ErrorLine.h"
#include "chslpick/ItemFeed.h"
#include "chslpick/ItemStream.h"
#include "chslpick/Options.h"
#include "chslpick/PrepareWindowSystem.h"
#include "chslpick/PreviewRunner.h"
#include "chslpick/Run.h"
#include "chslpick/StandardStreams.h"
#include "qt/QtWidgetset.h"

#include <unistd.h>

#include <chrono>
#include <exception>
#include <memory>
#include <string>

namespace {

// A closed stream the run needs is its error, before a window comes up for nothing.
void CheckNeededStreams(const ClosedStreams& closed, const PickOptions& o) {
    if (closed.Output) throw OutputError(kClosedStreamReason);
    if (closed.Input && !o.ArgItems && !o.Help && !o.Version)
        throw EInput(std::string("cannot read standard input: ") + kClosedStreamReason);
}

// Someone who runs the program at a terminal without a pipe learns why nothing shows yet.
void HintAtTerminalInput() {
    if (isatty(STDIN_FILENO)) WriteNotice("reading items from the terminal; end with Ctrl+D");
}

int Run(const ClosedStreams& closed, int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    const PickOptions o = ParseOptions(argc, argv);
    CheckNeededStreams(closed, o);
    if (o.Help || o.Version) {
        ChoiceWriter info(STDOUT_FILENO, '\n');
        info.AddText(o.Help ? HelpText() : "chslpick " CHSLPICK_VERSION);
        info.Flush();
        return kExitChosen;
    }
    chsl::qt::PrepareFonts(); // loads beside the display check and the window system's start
    if (const std::string why = NoDisplayReason(); !why.empty())
        throw EInput("no display (" + why + ")");

    const auto chooser = std::make_unique<TChooselet>(nullptr);
    std::shared_ptr<ItemFeed> feed; // destroyed before the chooser: it stops the reading
    if (o.ArgItems) {
        AddItems(*o.ArgItems, *chooser->PickItems());
        Application->Initialize();
    } else {
        HintAtTerminalInput();
        feed = ItemFeed::Start(*chooser, o);
        PrepareWindowSystem();
        feed->TakeFirstItems(start);
        if (feed->TimedOut()) return kExitTimeout;
    }
    // No items: a plain prompt for the typed text, or no match for --exit-0.
    if (chooser->PickItems()->Count() == 0 && (!feed || feed->Ended()) && !o.AcceptTyped &&
        !o.ExitZero)
        throw EmptyInputError();
    ConfigureChooser(*chooser, o);
    ChoiceWriter out(STDOUT_FILENO, o.NulSeparated ? '\0' : '\n');
    if (const std::optional<int> status = AnswerAtOnce(*chooser, o, out)) return *status;
    if (feed) feed->ShowProgress();
    const std::unique_ptr<PreviewRunner> preview =
        o.Preview ? std::make_unique<PreviewRunner>(*chooser, *o.Preview) : nullptr;
    return o.Modeless ? RunModeless(*chooser, o, out, start) : RunModal(*chooser, o, out, start);
}

} // namespace

int main(int argc, char** argv) {
    // First of all, before anything opens a file.
    const ClosedStreams closed = PrepareStandardStreams();
    chsl::qt::QuietQtMessages();    // standard error carries the one line of an error alone
    chsl::qt::UseDesktopLanguage(); // "Abbrechen" under LANGUAGE=de, as other dialogs show
    try {
        return Run(closed, argc, argv);
    } catch (const std::exception& e) {
        return ReportError(e.what());
    }
}
