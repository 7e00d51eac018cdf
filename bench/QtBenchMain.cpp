// The main program of the benchmarks that need windows: Qt's offscreen platform unless a
// display is set, the Qt widgetset, then Google Benchmark.

#include "controls/Forms.h"
#include "qt/QtWidgetset.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    InstallQtWidgetset();
    Application->Initialize(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
