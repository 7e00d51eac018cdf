// Forms on the Qt widgetset: how long a modal form with a list box of a million items takes
// from ShowModal to its first paint, what filling a list that has a window costs, what a
// repaint of a screenful of rows costs (plain ones, ones that hold control characters, and
// filtered ones with their matched parts in bold), and what one very long item costs each
// paint and each tooltip.
// Runs on Qt's offscreen platform unless a display is set.

#include "controls/Forms.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<AnsiString>& MillionTexts() {
    static const std::vector<AnsiString> texts = [] {
        std::vector<AnsiString> t;
        t.reserve(1000000);
        for (int i = 0; i < 1000000; ++i)
            t.push_back("Item number " + std::to_string(i));
        return t;
    }();
    return texts;
}

// Ends the modal run just after the first paint of the list's viewport.
class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(TForm& form) : FForm(form) {}
    Clock::time_point painted;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            QTimer::singleShot(0, this, [this] {
                painted = Clock::now();
                FForm.SetModalResult(mrOk);
            });
        }
        return QObject::eventFilter(o, e);
    }

private:
    TForm& FForm;
    bool FSeen = false;
};

struct TListForm {
    TForm form{nullptr};
    TListBox* list = new TListBox(&form);
    TListForm() {
        form.SetBorderStyle(bsSizeable);
        form.SetPosition(poScreenCenter);
        form.SetClientSize(400, 500);
        list->SetParent(&form);
        list->SetBounds(8, 8, 384, 484);
    }
};

QAbstractItemView* ViewOf(TListBox* list) {
    return dynamic_cast<QAbstractItemView*>(dynamic_cast<QWidget*>(list->Peer()));
}

void ShowModalToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        TListForm f;
        f.list->Items()->SetTexts(MillionTexts());
        f.list->SetItemIndex(500000);
        f.form.HandleNeeded();
        TFirstPaint hook(f.form);
        ViewOf(f.list)->viewport()->installEventFilter(&hook);
        const Clock::time_point start = Clock::now();
        f.form.ShowModal();
        state.SetIterationTime(std::chrono::duration<double>(hook.painted - start).count());
    }
}
BENCHMARK(ShowModalToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Items added one at a time to a list box that already has its window, as a form filled
// after it was built does.
void AddItemsWithWindow(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TListForm f;
        f.form.HandleNeeded();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            f.list->Items()->AddData(MillionTexts()[static_cast<size_t>(i)], i);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(AddItemsWithWindow)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Shows the form on the given current item and times repaints of the list's viewport.
void RepaintWhileShown(benchmark::State& state, TListForm& f, int current) {
    f.list->SetItemIndex(current);
    f.form.Show();
    Application->ProcessMessages();
    QWidget* viewport = ViewOf(f.list)->viewport();
    for (auto _ : state)
        viewport->repaint();
    f.form.Hide();
}

// One repaint of a shown list whose current item is one long text: a short one, 4 KB and
// 100 MB.
void PaintOneLongItem(benchmark::State& state) {
    TListForm f;
    f.list->Items()->Add(AnsiString(static_cast<size_t>(state.range(0)), 'W'));
    RepaintWhileShown(state, f, 0);
}
BENCHMARK(PaintOneLongItem)
    ->Arg(100)
    ->Arg(4096)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One repaint of a shown list of a million items, a screenful of them in view: plain texts
// (0), and texts that each hold a tab (1), whose control character is shown as a mark.
void RepaintAScreenful(benchmark::State& state) {
    std::vector<AnsiString> texts = MillionTexts();
    if (state.range(0) == 1)
        for (AnsiString& t : texts)
            t[4] = '\t';
    TListForm f;
    f.list->Items()->SetTexts(texts);
    RepaintWhileShown(state, f, 500000);
}
BENCHMARK(RepaintAScreenful)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

// The same screenful under the filter "number 5" (every shown row holds both words), plain (0)
// and with the matched parts drawn in bold (1): the highlight's cost per repaint.
void RepaintAFilteredScreenful(benchmark::State& state) {
    TListForm f;
    f.list->Items()->SetTexts(MillionTexts());
    f.list->SetFilter("number 5");
    f.list->SetHighlightMatches(state.range(0) == 1);
    RepaintWhileShown(state, f, 500000);
}
BENCHMARK(RepaintAFilteredScreenful)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The tooltip event of the mouse resting on one long item (100 bytes, 1 MiB, 100 MB), to the
// tooltip shown.
void HoverOneLongItem(benchmark::State& state) {
    TListForm f;
    f.list->Items()->Add(AnsiString(static_cast<size_t>(state.range(0)), 'W'));
    f.form.Show();
    Application->ProcessMessages();
    QAbstractItemView* view = ViewOf(f.list);
    const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
    for (auto _ : state) {
        QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
    }
    state.counters["tip_html_chars"] = static_cast<double>(QToolTip::text().size());
    QToolTip::hideText();
    f.form.Hide();
}
BENCHMARK(HoverOneLongItem)
    ->Arg(100)
    ->Arg(1 << 20)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
