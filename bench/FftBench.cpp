/*
 * Times SampleSpectrum on a fixed sine of n 16-bit samples for each spectrum kind and size. When
 * KELVANE_BENCH_FFTW is defined, it also times SampleSpectrum against an FFTW real-to-complex
 * transform doing the same work, and reports their ratio. Buffers, the FFTW plan and the samples
 * are all made before the timing loop, so only the transforms are timed.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Medians.h"
#include "spectral/Fft.h"

#ifdef KELVANE_BENCH_FFTW
#include <fftw3.h>
#endif

namespace kelvane {
namespace {

// The step is 0.37 rad per sample, so the period is about 17 samples and does not divide 1024 or
// 4096. The energy therefore spreads over many lines instead of sitting in one. The amplitude 8000
// stays well inside int16.
std::vector<std::int16_t> TestSamples(int n) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(8000 * std::sin(i * 0.37));
    return samples;
}

void BM_SampleSpectrum(benchmark::State& state) {
    const auto kind = static_cast<SpectrumKind>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const auto samples = TestSamples(n);
    // The output arrays have n + 1 entries each and are reused by every call.
    std::vector<double> re(static_cast<std::size_t>(n + 1)), im(static_cast<std::size_t>(n + 1));
    for (auto _ : state) {
        SampleSpectrum(kind, 0, n, samples.data(), re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
    }
}

BENCHMARK(BM_SampleSpectrum)
    ->ArgNames({"kind", "n"})
    ->ArgsProduct(
        {{static_cast<int>(SpectrumKind::Complex), static_cast<int>(SpectrumKind::MagnitudePhase),
          static_cast<int>(SpectrumKind::Power), static_cast<int>(SpectrumKind::Magnitude)},
         {1024, 4096}})
    ->Unit(benchmark::kMicrosecond);

#ifdef KELVANE_BENCH_FFTW
// SampleSpectrum against FFTW's real-to-complex transform doing the same work:
// samples read into doubles, the transform, and the same per-line step
// (nothing for Complex, |X|^2 for Power, |X| for Magnitude). The counter
// x_fftw is the median of SampleSpectrum's median over FFTW's, timed
// interleaved in this run so a busy machine slows both alike.
void BM_SampleSpectrumVsFftw(benchmark::State& state) {
    const auto kind = static_cast<SpectrumKind>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const auto samples = TestSamples(n);
    std::vector<double> re(static_cast<std::size_t>(n + 1)), im(static_cast<std::size_t>(n + 1));

    // The r2c transform of n reals yields n / 2 + 1 complex lines; out is sized to match.
    double* in = fftw_alloc_real(static_cast<std::size_t>(n));
    fftw_complex* out = fftw_alloc_complex(static_cast<std::size_t>(n / 2 + 1));
    std::vector<double> lines(static_cast<std::size_t>(n / 2));
    // FFTW_MEASURE runs trial transforms and may overwrite in and out while planning, so the input
    // is copied into in on every call rather than once here.
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    const auto fftw = [&] {
        for (int i = 0; i < n; ++i)
            in[i] = samples[static_cast<std::size_t>(i)];
        fftw_execute(plan);
        // The kind test in the loop condition skips the per-line step entirely for Complex.
        for (int k = 0; k < n / 2 && kind != SpectrumKind::Complex; ++k) {
            const double power = out[k][0] * out[k][0] + out[k][1] * out[k][1];
            lines[static_cast<std::size_t>(k)] =
                kind == SpectrumKind::Power ? power : std::sqrt(power);
        }
    };
    const auto ours = [&] { SampleSpectrum(kind, 0, n, samples.data(), re.data(), im.data()); };

    // At 65536 points, 3 runs per median keep each iteration short; smaller sizes take 15.
    const int runs = n >= 65536 ? 3 : 15;
    std::vector<double> ratios, times;
    for (auto _ : state) {
        // Ours and FFTW are timed back to back in each iteration, so a load change affects both
        // medians of that iteration.
        const double own = bench::MedianNs(runs, ours);
        const double theirs = bench::MedianNs(runs, fftw);
        ratios.push_back(own / theirs);
        times.push_back(own / 1000);
        benchmark::DoNotOptimize(re.data());
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["x_fftw"] = bench::Median(ratios);
    state.counters["ours_us"] = bench::Median(times);
    // The plan refers to in and out, so it is destroyed before they are freed.
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}

BENCHMARK(BM_SampleSpectrumVsFftw)
    ->ArgNames({"kind", "n"})
    ->ArgsProduct({{static_cast<int>(SpectrumKind::Complex), static_cast<int>(SpectrumKind::Power),
                    static_cast<int>(SpectrumKind::Magnitude)},
                   {1024, 4096, 65536}})
    ->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
}  // namespace kelvane
