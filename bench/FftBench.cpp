#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "spectral/Fft.h"

namespace kelvane {
namespace {

void BM_SampleSpectrum(benchmark::State& state) {
    const auto kind = static_cast<SpectrumKind>(state.range(0));
    std::vector<std::int16_t> samples(1024);
    for (int i = 0; i < 1024; ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.37));
    std::vector<double> re(1025), im(1025);
    for (auto _ : state) {
        SampleSpectrum(kind, 0, 1024, samples.data(), re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
    }
}

BENCHMARK(BM_SampleSpectrum)
    ->ArgName("kind")
    ->Arg(static_cast<int>(SpectrumKind::Complex))
    ->Arg(static_cast<int>(SpectrumKind::MagnitudePhase))
    ->Arg(static_cast<int>(SpectrumKind::Power))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvane
