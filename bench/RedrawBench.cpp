#include <benchmark/benchmark.h>

#include <cmath>

#include "analysis/Wavelets.h"
#include "render/FontPainter.h"
#include "core/InstrumentState.h"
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

// RedrawView of one display mode into a 1024 x 720 view, text included.
void BM_RedrawView(benchmark::State& state) {
    FillSignal();
    instrument.displayMode = static_cast<int>(state.range(0));
    instrument.waveletAlgorithm = static_cast<int>(state.range(2));
    instrument.channelView = static_cast<int>(state.range(1));
    FontPainter painter;
    OffscreenView view(1024, 720, &painter);
    for (auto _ : state) {
        RedrawView(&view);
        benchmark::DoNotOptimize(view.canvas().pixels());
    }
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
