// The chooser with a million items: from the call of Execute to the first paint of its
// window, unsorted and sorted, with the process's peak memory during the run against the
// bytes of the items' texts (the host fills PickItems itself, as the demonstration does).
// Runs on Qt's offscreen platform unless a display is set.

#include "Chslet/Chslet.h"
#include "qt/ChildPeer.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Fills a list with a million file-name-like items of 8 to 40 bytes, in no particular
// order, each with its position as data; returns the bytes of their texts.
size_t AddMillionNames(TStrings& list) {
    size_t total = 0;
    uint32_t x = 12345;
    const char* parts[] = {"lib", "conf", "report", "photo", "x", "backup-2026", "n"};
    list.BeginUpdate();
    for (int i = 0; i < 1000000; ++i) {
        x = x * 1103515245u + 12345u;
        AnsiString s = parts[x % 7];
        s += "-" + std::to_string(x % 1000003) + "." + (x & 1 ? "txt" : "tar.gz");
        if (x % 5 == 0) s += ".old-copy";
        total += s.size();
        list.AddData(s, i);
    }
    list.EndUpdate();
    return total;
}

long PeakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Ends the run just after the first paint inside the chooser's window.
class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(TChooselet& c) : FChooser(c) { qApp->installEventFilter(this); }
    ~TFirstPaint() override { qApp->removeEventFilter(this); }
    Clock::time_point painted;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || FSeen) return false;
        auto* w = qobject_cast<QWidget*>(o);
        TSelectForm* form = FChooser.FormInstance();
        if (!w || !form || w->window() != PeerWidget(form)) return false;
        FSeen = true;
        QTimer::singleShot(0, this, [this, form] {
            painted = Clock::now();
            form->SetModalResult(mrOk);
        });
        return false;
    }

private:
    TChooselet& FChooser;
    bool FSeen = false;
};

void ExecuteToFirstPaint(benchmark::State& state) {
    size_t bytes = 0;
    double peakMiB = 0;
    for (auto _ : state) {
        TComponent owner(nullptr);
        auto* chooser = new TChooselet(&owner);
        bytes = AddMillionNames(*chooser->PickItems()); // as a host fills it
        chooser->SetSort(state.range(0) != 0);
        chooser->SetSizeable(true);
        ResetPeak();
        TFirstPaint hook(*chooser);
        const Clock::time_point start = Clock::now();
        chooser->Execute();
        state.SetIterationTime(std::chrono::duration<double>(hook.painted - start).count());
        peakMiB = std::max(peakMiB, PeakKiB() / 1024.0);
    }
    state.counters["peak_MiB"] = peakMiB;
    state.counters["item_bytes_MiB"] = bytes / 1048576.0;
    state.counters["budget_MiB"] = 3 * bytes / 1048576.0 + 64;
}
BENCHMARK(ExecuteToFirstPaint)
    ->ArgName("sorted")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
