#include <benchmark/benchmark.h>

#include "core/InstrumentState.h"
#include "shell/TickSteps.h"
#include "sources/Generator.h"

namespace kelvane {
namespace {

// One generator tick filling both channels with 204800 samples (no view, so no
// redraw): the waveform computation itself.
void BM_GeneratorTick(benchmark::State& state) {
    instrument.sampleCount = 204800;
    instrument.generatorSource = 2;
    instrument.generatorType[0] = static_cast<int>(state.range(0));
    instrument.generatorType[1] = static_cast<int>(state.range(0));
    instrument.generatorActive = 1;
    for (auto _ : state) {
        GeneratorTick();
        benchmark::DoNotOptimize(instrument.ch1Samples[204799]);
    }
    state.SetItemsProcessed(state.iterations() * 2 * 204800);
    instrument.generatorActive = 0;
    instrument.sampleCount = 4096;
}

BENCHMARK(BM_GeneratorTick)
    ->ArgName("type")
    ->Arg(SineWave)
    ->Arg(WhiteNoise)
    ->Arg(TrigonWave)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvane
