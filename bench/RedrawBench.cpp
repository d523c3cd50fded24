#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Medians.h"
#include "analysis/Wavelets.h"
#include "core/InstrumentState.h"
#include "render/FontPainter.h"
#include "shell/RedrawView.h"

namespace kelvane {
namespace {

// A busy two-channel signal, so curves cross many pixels.
void FillSignal() {
    for (int i = 0; i < ChannelCapacity; ++i) {
        instrument.ch1Samples[i] =
            static_cast<std::int16_t>(9000 * std::sin(i * 0.29) + 800 * std::sin(i * 2.1));
        instrument.ch2Samples[i] = static_cast<std::int16_t>(6000 * std::cos(i * 0.031));
    }
}

using bench::Median;
using bench::MedianNs;

// A full white fill of the 1024 x 720 canvas: the unit redraws are counted in.
void BM_CanvasReset(benchmark::State& state) {
    PlotCanvas canvas(1024, 720);
    for (auto _ : state) {
        canvas.Fill(0xFFFFFF);
        benchmark::DoNotOptimize(canvas.pixels());
    }
}
BENCHMARK(BM_CanvasReset)->Unit(benchmark::kMicrosecond);

// RedrawView of one display mode into a 1024 x 720 view, text included. The
// counters: redraw_us, the median redraw, and x_reset, the median redraw over
// the median canvas reset, both timed here in the same run, interleaved, so a
// busy machine slows both alike. (The time column covers five of each.)
void BM_RedrawView(benchmark::State& state) {
    FillSignal();
    instrument.displayMode = static_cast<int>(state.range(0));
    instrument.waveletAlgorithm = static_cast<int>(state.range(2));
    instrument.channelView = static_cast<int>(state.range(1));
    FontPainter painter;
    OffscreenView view(1024, 720, &painter);
    PlotCanvas blank(1024, 720);
    std::vector<double> ratios, redraws;
    for (auto _ : state) {
        const double redraw = MedianNs(5, [&] { RedrawView(&view); });
        const double reset = MedianNs(5, [&] { blank.Fill(0xFFFFFF); });
        ratios.push_back(redraw / reset);
        redraws.push_back(redraw / 1000);
        benchmark::DoNotOptimize(view.canvas().pixels());
        benchmark::DoNotOptimize(blank.pixels());
    }
    state.counters["x_reset"] = Median(ratios);
    state.counters["redraw_us"] = Median(redraws);
    instrument.displayMode = 0;
    instrument.channelView = 1;
}

BENCHMARK(BM_RedrawView)
    ->ArgNames({"mode", "channels", "wavelet"})
    ->Args({WaveForm, 1, 0})
    ->Args({WaveForm, 3, 0})
    ->Args({WaveformEstimator, 1, 0})
    ->Args({WaveformEstimator, 3, 0})
    ->Args({PowerSpectrum, 1, 0})
    ->Args({PowerSpectrum, 3, 0})
    ->Args({AmplitudeSpectrum, 3, 0})
    ->Args({WaveformAmplitude, 1, 0})
    ->Args({ZoomSpectrum, 1, 0})
    ->Args({SpectrumArray, 1, 0})
    ->Args({OrbitAnalysis, 1, 0})
    ->Args({DigitalFiltering, 1, 0})
    ->Args({EnvelopeFiltering, 1, 0})
    ->Args({Octave11, 1, 0})
    ->Args({Octave13, 1, 0})
    ->Args({WaveletLine, 1, 0})
    ->Args({WaveletColor, 1, 0})
    ->Args({WaveletLine, 1, FftWavelet})
    ->Args({CrossCorrelation, 1, 0})
    ->Args({CorrelationCH1, 1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvane
