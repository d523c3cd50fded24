#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/render/QtLabelPainter.h"
#include "shell/InstrumentState.h"
#include "shell/RedrawView.h"

namespace kelvane {
namespace {

// A busy two-channel signal, so curves cross many pixels.
void FillSignal() {
    for (int i = 0; i < ChannelCapacity; ++i) {
        instrument.ch1Samples[i] = static_cast<std::int16_t>(9000 * std::sin(i * 0.29) + 800 * std::sin(i * 2.1));
        instrument.ch2Samples[i] = static_cast<std::int16_t>(6000 * std::cos(i * 0.031));
    }
}

// RedrawView of one display mode into a 1024 x 720 view, text included.
void BM_RedrawView(benchmark::State& state) {
    FillSignal();
    instrument.displayMode = static_cast<int>(state.range(0));
    instrument.channelView = static_cast<int>(state.range(1));
    QtLabelPainter painter;
    OffscreenView view(1024, 720, &painter);
    for (auto _ : state) {
        RedrawView(&view);
        benchmark::DoNotOptimize(view.canvas().pixels());
    }
    instrument.displayMode = 0;
    instrument.channelView = 1;
}

BENCHMARK(BM_RedrawView)
    ->ArgNames({"mode", "channels"})
    ->Args({WaveForm, 1})
    ->Args({WaveForm, 3})
    ->Args({WaveformEstimator, 1})
    ->Args({WaveformEstimator, 3})
    ->Args({PowerSpectrum, 1})
    ->Args({PowerSpectrum, 3})
    ->Args({AmplitudeSpectrum, 3})
    ->Args({WaveformAmplitude, 1})
    ->Args({ZoomSpectrum, 1})
    ->Args({SpectrumArray, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvane
