// chslpick: a list chooser for shell scripts. The main flow: the command line, the display,
// the items (read while the window system starts), the run, the exit status.
#include "chslpick/Display.h"
#include "chslpick/Input.h"
#include "chslpick/Options.h"
#include "chslpick/Output.h"
#include "chslpick/Pick.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>

namespace {

// One line on standard error, whatever the message holds (an echoed argument, a platform
// message that names several things).
int Fail(const std::string& message) {
    std::string line = "chslpick: " + message;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    return kExitError;
}

// Fills the chooser's items on another thread while the window system starts on this one;
// nothing else touches the chooser until Wait.
class TItemReader {
public:
    TItemReader(TStringList& items, const TPickOptions& o)
        : FThread([this, &items, sep = o.NulSeparated ? '\0' : '\n'] {
              try {
                  ReadItems(STDIN_FILENO, sep, items);
              } catch (...) {
                  FError = std::current_exception();
              }
          }) {}
    ~TItemReader() {
        if (FThread.joinable()) FThread.join();
    }
    // Joins and raises what the reading raised.
    void Wait() {
        FThread.join();
        if (FError) std::rethrow_exception(FError);
    }

private:
    std::exception_ptr FError;
    std::thread FThread;
};

int Run(int argc, char** argv) {
    const TPickOptions o = ParseOptions(argc, argv);
    if (o.Help || o.Version) {
        TOutput info(STDOUT_FILENO, '\n');
        info.AddText(o.Help ? HelpText() : "chslpick " CHSLPICK_VERSION);
        info.Flush();
        return kExitChosen;
    }
    if (const std::string why = NoDisplayReason(); !why.empty())
        return Fail("no display (" + why + ")");

    const auto chooser = std::make_unique<TChooselet>(nullptr);
    if (o.ArgItems) {
        AddItems(*o.ArgItems, *chooser->PickItems());
        Application->Initialize();
    } else {
        TItemReader reader(*chooser->PickItems(), o);
        Application->Initialize();
        reader.Wait();
    }
    if (chooser->PickItems()->Count() == 0) throw EInput("no items to choose from (empty input)");
    ConfigureChooser(*chooser, o);
    TOutput out(STDOUT_FILENO, o.NulSeparated ? '\0' : '\n');
    return o.Modeless ? RunModeless(*chooser, o, out) : RunModal(*chooser, o, out);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
