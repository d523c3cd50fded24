/*
 * Draws two displays from the current SpectrumWindow onto a Plot. In both, the global
 * instrument.channelView picks the channel: 2 shows channel 2, and any other value shows channel
 * 1. Only the estimator also shows both channels, when channelView is 3. Each display clears the
 * canvas, lays out grids and labels, draws the waveform and its statistics, and then sets
 * copyColumnCount before exporting the samples. The amplitude display adds the channel's spectrum
 * below, linear or in dB as spectrumLogMode selects.
 */
#include "spectral/EstimatorDisplays.h"

#include <algorithm>

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "core/WaveCurve.h"
#include "spectral/FrequencyPanel.h"
#include "spectral/LevelAxis.h"
#include "spectral/WaveStatistics.h"

namespace kelvane {

namespace {

// Indexed by channel - 1.
const char* const kWaveTitles[2] = {"WaveForm of Channel 1", "WaveForm of Channel 2"};

// The statistics of a window, computed on a single-precision copy of it.
void StatisticsOf(PlotCanvas& canvas, const std::int16_t* window, int labelX, int valueX, int firstY) {
    // Reads exactly WindowLength values, so the window must hold at least that many samples.
    float values[WindowLength];
    std::copy(window, window + WindowLength, values);
    WaveStatistics statistics;
    ComputeWaveStatistics(values, statistics);
    DrawWaveStatistics(canvas, statistics, labelX, valueX, firstY);
}

void DrawWaveformAmplitudeIn(Plot& plot, bool decibel) {
    // channelView 3 shows channel 1 here, since only 2 selects channel 2.
    const int channel = instrument.channelView == 2 ? 2 : 1;
    const SignalWindow window = SpectrumWindow();
    const std::int16_t* samples = window.channel(channel);
    DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
    DrawLabel(plot.canvas, 400, 20, Black, 1, kWaveTitles[channel - 1]);
    DrawLabel(plot.canvas, 400, 290, Black, 1,
              channel == 2 ? "Amplitude Spectrum of Channel 2" : "Amplitude Spectrum of Channel 1");

    DrawGrid(plot.canvas, 120, 250, 10, 50, 4, 50, Black, White);
    // Set before DrawTimeLabels and ExportSamples, which read it.
    plot.axisStep = TimeStep();
    DrawLevelLabels(plot.canvas, 140, 50, 235);
    DrawTimeLabels(plot, 255, 620, 500);
    DrawWaveCurve(plot, samples, 500, 150, 100.0);
    StatisticsOf(plot.canvas, samples, 640, 780, 50);
    plot.curves.copyColumnCount = 2;
    ExportSamples(plot, 1, plot.axisStep, samples);

    DrawGrid(plot.canvas, 120, 520, 10, 50, 4, 50, Black, White);
    // The linear or dB axis comes from `decibel`, and the spectrum uses the same samples as the
    // waveform above.
    DrawSpectrumPanel(plot, AmplitudeAxis(decibel, 520, 200.0), SpectrumKind::MagnitudePhase, samples,
                      300, 5, 2);
}

}  // namespace

void DrawWaveformEstimator(Plot& plot) {
    const SignalWindow window = SpectrumWindow();
    DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
    plot.axisStep = TimeStep();
    // Any value but 3 gets a single full-height panel; 3 stacks one panel per channel with smaller
    // grids and a 70.0 curve argument in place of 100.0.
    if (instrument.channelView != 3) {
        const int channel = instrument.channelView == 2 ? 2 : 1;
        DrawLabel(plot.canvas, 400, 20, Black, 1, kWaveTitles[channel - 1]);
        DrawGrid(plot.canvas, 120, 250, 10, 60, 4, 50, Black, White);
        DrawLevelLabels(plot.canvas, 140, 50, 235);
        DrawTimeLabels(plot, 255, 720, 600);
        DrawWaveCurve(plot, window.channel(channel), 600, 150, 100.0);
        StatisticsOf(plot.canvas, window.channel(channel), 120, 260, 310);
        plot.curves.copyColumnCount = 1;
        ExportSamples(plot, 1, plot.axisStep, window.channel(channel));
        return;
    }
    DrawLabel(plot.canvas, 400, 20, Black, 1, kWaveTitles[0]);
    DrawGrid(plot.canvas, 120, 185, 10, 60, 4, 35, Black, White);
    DrawLevelLabels(plot.canvas, 105, 40, 170);
    DrawTimeLabels(plot, 190, 720, 600);
    DrawLabel(plot.canvas, 400, 220, Black, 1, kWaveTitles[1]);
    DrawGrid(plot.canvas, 120, 385, 10, 60, 4, 35, Black, White);
    DrawLevelLabels(plot.canvas, 305, 240, 370);
    DrawTimeLabels(plot, 390, 720, 600);
    DrawWaveCurve(plot, window.ch1, 600, 115, 70.0);
    DrawWaveCurve(plot, window.ch2, 600, 315, 70.0);
    StatisticsOf(plot.canvas, window.ch1, 120, 260, 420);
    StatisticsOf(plot.canvas, window.ch2, 440, 580, 420);
    // One exported column per channel, channel 1 first.
    plot.curves.copyColumnCount = 2;
    ExportSamples(plot, 1, plot.axisStep, window.ch1);
    ExportSamples(plot, 2, plot.axisStep, window.ch2);
}

void DrawWaveformAmplitude(Plot& plot) {
    // Only 1 selects dB; every other value draws linear.
    if (instrument.spectrumLogMode == 1) {
        DrawWaveformAmplitudeDb(plot);
        return;
    }
    DrawWaveformAmplitudeIn(plot, false);
}

void DrawWaveformAmplitudeDb(Plot& plot) {
    DrawWaveformAmplitudeIn(plot, true);
}

}  // namespace kelvane
