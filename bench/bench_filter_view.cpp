// A line that filters a list of a million items, on the Qt widgetset: from one real key
// event in the edit line to the repainted list, when the query grows (the filter looks only
// within its last result) and when a letter is deleted (it looks at every item). The edit's
// OnChange sets the list's filter, as a filtering chooser does. The items are the lines that
// bench/chslpick_bench.sh feeds to chslpick, made the same way (CHSL_BENCH_ITEMS=8000000 for
// eight million).

#include "controls/Forms.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Notes each paint of the list's viewport.
class TPaintSeen : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(o, e);
    }
};

// A million items, or CHSL_BENCH_ITEMS of them (the same lines, numbered on).
int ItemCount() {
    const char* n = std::getenv("CHSL_BENCH_ITEMS");
    const int count = n ? std::atoi(n) : 0;
    return count > 0 ? count : 1'000'000;
}

struct TFilterForm : TObject {
    TForm form{nullptr};
    TEdit* edit = new TEdit(&form);
    TListBox* list = new TListBox(&form);
    TPaintSeen paints;

    TFilterForm() {
        form.SetPosition(poScreenCenter);
        form.SetClientSize(400, 500);
        edit->SetParent(&form);
        edit->SetBounds(8, 8, 384, 21);
        list->SetParent(&form);
        list->SetBounds(8, 36, 384, 456);
        edit->SetListBox(list);
        edit->OnChange = TNotifyEvent(this, &TFilterForm::EditChange);
        Fill();
        form.Show();
        Viewport()->installEventFilter(&paints);
        if (!QTest::qWaitForWindowExposed(Window())) std::fprintf(stderr, "window not shown\n");
        edit->SetFocus();
        Settle();
    }
    void EditChange(TObject*) { list->SetFilter(edit->Text()); }

    void Fill() {
        static const char* const kWords[] = {"alpha", "share", "doc",    "lib",  "usr",
                                             "local", "cache", "config", "data", "src"};
        list->Items()->BeginUpdate();
        char line[96];
        for (int i = 0, n = ItemCount(); i < n; ++i) {
            std::snprintf(line, sizeof line, "/%s/%s/pkg-%d/file-%07d.txt", kWords[i % 10],
                          kWords[(i / 10) % 10], i % 977, i);
            list->Items()->Add(line);
        }
        list->Items()->EndUpdate();
    }
    QWidget* Viewport() const {
        return dynamic_cast<QAbstractItemView*>(dynamic_cast<QWidget*>(list->Peer()))->viewport();
    }
    QWindow* Window() const { return dynamic_cast<QWidget*>(form.Peer())->windowHandle(); }
    void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // One key to the edit, then the events until the list has been painted; the time taken.
    double Key(Qt::Key key, char text) {
        paints.painted = false;
        const Clock::time_point start = Clock::now();
        if (text)
            QTest::keyClick(Window(), text);
        else
            QTest::keyClick(Window(), key);
        while (!paints.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    void Type(const char* text) {
        for (const char* c = text; *c; ++c)
            Key(Qt::Key_unknown, *c);
    }
};

TFilterForm& Form() {
    static TFilterForm* const f = new TFilterForm; // lives until the process ends
    return *f;
}

// With `typed` in the edit: the letter `grow` (timed), then Backspace (untimed), or the
// other way round when timing the deletion.
void BM_KeyToRepaint(benchmark::State& state, const char* typed, char grow, bool timeDelete) {
    TFilterForm& f = Form();
    f.edit->SetText("");
    f.list->SetFilter("");
    f.Type(typed);
    for (auto _ : state) {
        const double added = f.Key(Qt::Key_unknown, grow);
        const double deleted = f.Key(Qt::Key_Backspace, 0);
        state.SetIterationTime(timeDelete ? deleted : added);
    }
    state.counters["shown"] = f.list->ViewCount();
}

struct TCase {
    const char* name;
    const char* typed;
    char grow;
    bool timeDelete;
};
const TCase kCases[] = {
    {"Grow/l_to_lo", "l", 'o', false}, // "l" keeps every item
    {"Grow/lo_to_loc", "lo", 'c', false},
    {"Grow/file-00_to_file-001", "file-00", '1', false},
    {"Grow/share_pkg-9_to_share_pkg-97", "share pkg-9", '7', false},
    {"Other/deleted_lo_to_l", "l", 'o', true},
    {"Other/deleted_file-001_to_file-00", "file-00", '1', true},
    {"Other/deleted_share_pkg-97_to_share_pkg-9", "share pkg-9", '7', true},
};

const bool registered = [] {
    for (const TCase& c : kCases)
        benchmark::RegisterBenchmark(c.name, BM_KeyToRepaint, c.typed, c.grow, c.timeDelete)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    return true;
}();

} // namespace
