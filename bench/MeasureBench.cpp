#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "measurement/Measurements.h"

namespace kelvane {
namespace {

// The levels and distortion of one channel of 200000 samples at 44.1 kHz (a
// tone between lines with two harmonics and noise), the tables of its sizes
// already made: what `kelvane-cli measure` does per channel beyond starting.
void BM_MeasureChannel(benchmark::State& state) {
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0, 1e-5);
    std::vector<double> x(200000);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / 44100;
        x[i] = 0.5 * std::sin(2 * M_PI * 997.3 * t) + 5e-4 * std::sin(2 * M_PI * 1994.6 * t) +
               5e-5 * std::sin(2 * M_PI * 2991.9 * t) + noise(random);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureChannel(x, {44100, 0}));
}
BENCHMARK(BM_MeasureChannel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvane
