#include <benchmark/benchmark.h>

#include "platform/render/QtSession.h"

// Redraws are measured with real text rendering, so the benchmarks run in an
// offscreen Qt session.
int main(int argc, char** argv) {
    const kelvane::OffscreenGui gui(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
