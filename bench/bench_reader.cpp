// The description reader at scale: a form with N labels or N buttons, read from its text and
// then freed, and the largest description of bare children the reader accepts (about 270,000).
// Both should grow in proportion to N. No widgetset: reading happens before a form has a
// window.
//
//   build/bench/bench_reader                 # all sizes; counters read_ms and free_ms
//   build/bench/bench_reader --benchmark_filter=Buttons/80000

#include "classes/DfmTree.h"
#include "classes/Filer.h"
#include "controls/Forms.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// "object Form1: TForm" with n children of the class, named Prefix1..PrefixN.
std::string ManyChildren(const char* className, const char* prefix, int n) {
    std::string text = "object Form1: TForm\n  Caption = 'Many'\n";
    for (int i = 1; i <= n; ++i) {
        const std::string name = prefix + std::to_string(i);
        text += "  object " + name + ": " + className +
                "\n    Left = 8\n    Top = " + std::to_string(i % 1000) + "\n    Caption = '" +
                name + "'\n  end\n";
    }
    return text + "end\n";
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The largest description of bare children that the reader accepts (DfmMaxTextSize).
std::string ChildrenToTheBound(const char* className, int& n) {
    std::string text = "object Form1: TForm\n";
    const std::string tail = std::string(": ") + className + " end\n";
    for (n = 0; text.size() + 64 < DfmMaxTextSize;)
        text += " object C" + std::to_string(++n) + tail;
    return text + "end\n";
}

void ReadAndFree(benchmark::State& state, const std::string& text, int n) {
    {
        TForm warmUp(nullptr); // the heap grows once, untimed, so no run pays for new pages
        ReadComponent(warmUp, text);
    }
    double readMs = 0, freeMs = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TForm>(nullptr);
        Clock::time_point start = Clock::now();
        ReadComponent(*form, text);
        const double read = MillisecondsSince(start);
        if (form->ComponentCount() != n) state.SkipWithError("not every child was read");
        start = Clock::now();
        form.reset();
        const double freed = MillisecondsSince(start);
        readMs += read;
        freeMs += freed;
        state.SetIterationTime((read + freed) / 1000);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["read_ms"] = readMs / iterations;
    state.counters["free_ms"] = freeMs / iterations;
    state.counters["children"] = n;
    state.counters["text_MiB"] = static_cast<double>(text.size()) / (1 << 20);
}

void Labels(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ReadAndFree(state, ManyChildren("TLabel", "Label", n), n);
}
void Buttons(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ReadAndFree(state, ManyChildren("TButton", "Button", n), n);
}
void LabelsAtTheSizeBound(benchmark::State& state) {
    int n = 0;
    const std::string text = ChildrenToTheBound("TLabel", n);
    ReadAndFree(state, text, n);
}
void ButtonsAtTheSizeBound(benchmark::State& state) {
    int n = 0;
    const std::string text = ChildrenToTheBound("TButton", n);
    ReadAndFree(state, text, n);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 20000, 40000, 80000})
        b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK(Labels)->Apply(Sizes);
BENCHMARK(Buttons)->Apply(Sizes);
BENCHMARK(LabelsAtTheSizeBound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ButtonsAtTheSizeBound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
