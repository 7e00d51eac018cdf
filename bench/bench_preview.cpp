// The chooser's preview pane on the Qt widgetset: what a move of one row costs the list with a
// pane open against without one (the key to the repainted window), what an answer costs as it
// arrives (a coloured text of 4 KiB, 64 KiB, 256 KiB — the most chslpick keeps of a command's
// output, 10 MB or more — and 1 MiB), and a key to the repainted window with 256 KiB in it.
// Runs on Qt's offscreen platform unless a display is set.

#include "Chslet/Chslet.h"
#include "qt/ChildPeer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Lines of a coloured listing (as `ls --color` or `grep --color` write them) up to bytes.
AnsiString ColouredText(size_t bytes) {
    AnsiString text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "\x1b[1;3" + std::to_string(i % 8) + "mname-" + std::to_string(i) +
                "\x1b[0m  some plain text of the line " + std::to_string(i * 7) + "\n";
    text.resize(bytes);
    return text;
}

class Asked : public TObject {
public:
    void Preview(TObject*, int i, AnsiString) { index = i; }
    int index = -1;
};

// A shown modeless chooser of 100,000 items, with a pane at the right or none.
struct Window {
    explicit Window(bool pane) {
        for (int i = 0; i < 100000; ++i)
            chooser->PickItems()->Add("item number " + std::to_string(i));
        chooser->SetPreviewPosition(pane ? ppRight : ppNone);
        chooser->SetWidth(640);
        chooser->SetHeight(400);
        chooser->SetOnPreview(TPreviewEvent(&asked, &Asked::Preview));
        chooser->Show();
        widget = chsl::qt::PeerWidget(chooser->FormInstance());
        (void)QTest::qWaitForWindowExposed(widget);
        QTest::qWait(100); // the pane has asked for the first item
    }
    ~Window() { chooser->Hide(); }
    void Key(Qt::Key key) {
        QTest::keyClick(widget->windowHandle(), key);
        QCoreApplication::processEvents();
        widget->repaint();
    }
    // Waits until the pane asks for the current item, then answers with text.
    void Answer(const AnsiString& text) {
        const int current = chooser->FormInstance()->SelectList->ItemIndex();
        QElapsedTimer t;
        t.start();
        while (asked.index != current && t.elapsed() < 1000)
            QTest::qWait(5);
        chooser->SetPreviewText(asked.index, text);
    }
    Asked asked;
    std::unique_ptr<TChooselet> chooser = std::make_unique<TChooselet>(nullptr);
    QWidget* widget = nullptr;
};

// Down, then Up, each to the repainted window; the pane's timer runs meanwhile as it does
// for a user.
void BM_MoveRow(benchmark::State& state) {
    Window w(state.range(0) != 0);
    w.Answer(ColouredText(4096));
    bool down = true;
    for (auto _ : state) {
        w.Key(down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
    }
    state.SetLabel(state.range(0) ? "pane" : "no pane");
}
BENCHMARK(BM_MoveRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// An answer as it arrives: the pane's text set and the window repainted.
void BM_PreviewAnswer(benchmark::State& state) {
    Window w(true);
    const AnsiString a = ColouredText(static_cast<size_t>(state.range(0)));
    const AnsiString b = ColouredText(static_cast<size_t>(state.range(0)) - 1);
    const int index = w.asked.index;
    bool first = true;
    for (auto _ : state) {
        w.chooser->SetPreviewText(index, first ? a : b);
        first = !first;
        w.widget->repaint();
    }
}
BENCHMARK(BM_PreviewAnswer)
    ->Arg(4 << 10)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// With 256 KiB in the pane: a key in the list, and a page down in the pane, to the repaint.
void BM_KeyWithFullPane(benchmark::State& state) {
    Window w(true);
    w.Answer(ColouredText(256 << 10));
    const bool inPane = state.range(0) != 0;
    QWidget* pane = w.widget->findChild<QWidget*>("previewpane");
    if (inPane && pane) pane->setFocus();
    bool down = true;
    for (auto _ : state) {
        w.Key(inPane ? (down ? Qt::Key_PageDown : Qt::Key_PageUp)
                     : (down ? Qt::Key_Down : Qt::Key_Up));
        down = !down;
    }
    state.SetLabel(inPane ? "page in the pane" : "row in the list");
}
BENCHMARK(BM_KeyWithFullPane)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
