#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Medians.h"
#include "core/InstrumentState.h"
#include "render/FontPainter.h"
#include "shell/RedrawView.h"

namespace kelvane {
namespace {

using bench::Median;
using bench::MedianNs;

// Puts back the fields these benchmarks change.
void Restore() {
    instrument.displayMode = WaveForm;
    instrument.channelView = 1;
    instrument.sampleRate = 22050;
    instrument.sampleCount = 4096;
    instrument.analyserFftSize = 8192;
    instrument.analyserAveraging = 2;
}

void Fill(int count, int seed) {
    for (int i = 0; i < count; ++i) {
        instrument.ch1Samples[i] =
            static_cast<std::int16_t>(9000 * std::sin(i * 0.29) + 500 * std::sin(i * 2.1 + seed));
        instrument.ch2Samples[i] = static_cast<std::int16_t>(6000 * std::cos(i * 0.031 + seed));
    }
}

// Redraws of the analyser (8192 points, both channels) over a canvas reset
// timed in the same run (x_reset), in three cases:
//  0 linear average of a 200000-frame signal already seen: the redraw of a
//    settled signal (a paint, a setting of the view), the averages kept;
//  1 the same signal, each redraw a new one (one sample changed): all 47
//    segments of both channels transformed again;
//  2 exponential averaging of a live signal: each redraw brings a new
//    8192-frame block to fold in, as capture does.
void BM_AnalyserRedraw(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    instrument.displayMode = Analyser;
    instrument.channelView = 3;
    instrument.analyserFftSize = 8192;
    instrument.analyserAveraging = kind == 2 ? 1 : 2;
    instrument.sampleRate = 44100;
    instrument.sampleCount = kind == 2 ? 8192 : 200000;
    Fill(instrument.sampleCount, 0);
    FontPainter painter;
    OffscreenView view(1024, 720, &painter);
    PlotCanvas blank(1024, 720);
    RedrawView(&view);
    // The live blocks are made before the timing starts.
    std::vector<std::vector<std::int16_t>> blocks;
    for (int b = 0; kind == 2 && b < 16; ++b) {
        Fill(8192, b);
        blocks.emplace_back(instrument.ch1Samples, instrument.ch1Samples + 8192);
        blocks.emplace_back(instrument.ch2Samples, instrument.ch2Samples + 8192);
    }
    std::vector<double> ratios, redraws;
    int round = 0;
    for (auto _ : state) {
        const double redraw = MedianNs(5, [&] {
            ++round;
            if (kind == 1) instrument.ch1Samples[0] = static_cast<std::int16_t>(round);
            if (kind == 2) {
                const std::size_t b = 2 * static_cast<std::size_t>(round % 16);
                std::copy(blocks[b].begin(), blocks[b].end(), instrument.ch1Samples);
                std::copy(blocks[b + 1].begin(), blocks[b + 1].end(), instrument.ch2Samples);
            }
            RedrawView(&view);
        });
        const double reset = MedianNs(5, [&] { blank.Fill(0xFFFFFF); });
        ratios.push_back(redraw / reset);
        redraws.push_back(redraw / 1000);
        benchmark::DoNotOptimize(view.canvas().pixels());
    }
    state.counters["x_reset"] = Median(ratios);
    state.counters["redraw_us"] = Median(redraws);
    Restore();
}
BENCHMARK(BM_AnalyserRedraw)
    ->ArgNames({"case"})
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// The spectrogram of a 200000-frame stereo signal at 8192 points, settled.
void BM_SpectrogramRedraw(benchmark::State& state) {
    instrument.displayMode = Spectrogram;
    instrument.channelView = 3;
    instrument.sampleRate = 44100;
    instrument.sampleCount = 200000;
    Fill(200000, 0);
    FontPainter painter;
    OffscreenView view(1024, 720, &painter);
    PlotCanvas blank(1024, 720);
    std::vector<double> ratios;
    for (auto _ : state) {
        const double redraw = MedianNs(3, [&] { RedrawView(&view); });
        const double reset = MedianNs(3, [&] { blank.Fill(0xFFFFFF); });
        ratios.push_back(redraw / reset);
    }
    state.counters["x_reset"] = Median(ratios);
    Restore();
}
BENCHMARK(BM_SpectrogramRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvane
