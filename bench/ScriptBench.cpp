#include <benchmark/benchmark.h>

#include "core/InstrumentState.h"
#include "extensions/ScriptHost.h"

namespace kelvane {
namespace {

// Ten million additions in a script loop: the interpreter's speed on the
// simplest work.
void BM_ScriptTenMillionAdditions(benchmark::State& state) {
    for (auto _ : state) {
        const ScriptOutcome outcome =
            RunScriptText("Dim i, s\ns = 0\nFor i = 1 To 10000000\n  s = s + i\nNext");
        if (!outcome.ran || outcome.error) state.SkipWithError("the script failed");
    }
    state.SetItemsProcessed(state.iterations() * 10'000'000);
}
BENCHMARK(BM_ScriptTenMillionAdditions)->Unit(benchmark::kMillisecond);

// Summing channel 1 of 204800 samples, read into an array, ten times over
// (about 2 million additions and array reads).
void BM_ScriptSumChannel(benchmark::State& state) {
    instrument.sampleCount = 204800;
    for (auto _ : state) {
        const ScriptOutcome outcome = RunScriptText(
            "Dim n, a(), k, i, s\nn = Document.ReadLen\nReDim a(n - 1)\nDocument.ReadCH1 n, a\n"
            "For k = 1 To 10\n  For i = 0 To n - 1\n    s = s + a(i)\n  Next\nNext");
        if (!outcome.ran || outcome.error) state.SkipWithError("the script failed");
    }
    state.SetItemsProcessed(state.iterations() * 10 * 204800);
    instrument.sampleCount = 4096;
}
BENCHMARK(BM_ScriptSumChannel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvane
