#include "spectral/EstimatorDisplays.h"

#include <algorithm>

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Primitives.h"
#include "core/WaveCurve.h"
#include "spectral/FrequencyPanel.h"
#include "spectral/LevelAxis.h"
#include "spectral/WaveStatistics.h"

namespace kelvane {

namespace {

const char* const kWaveTitles[2] = {"WaveForm of Channel 1", "WaveForm of Channel 2"};

// The statistics of a window, computed on a single-precision copy of it.
void StatisticsOf(const std::int16_t* window, int labelX, int valueX, int firstY) {
    float values[WindowLength];
    std::copy(window, window + WindowLength, values);
    WaveStatistics statistics;
    ComputeWaveStatistics(values, statistics);
    DrawWaveStatistics(statistics, labelX, valueX, firstY);
}

void DrawWaveformAmplitudeIn(bool decibel) {
    const int channel = instrument.channelView == 2 ? 2 : 1;
    const SignalWindow window = SpectrumWindow();
    const std::int16_t* samples = window.channel(channel);
    DrawBox(10, 10, 1000, 700, White, White);
    DrawLabel(400, 20, Black, 1, kWaveTitles[channel - 1]);
    DrawLabel(400, 290, Black, 1,
              channel == 2 ? "Amplitude Spectrum of Channel 2" : "Amplitude Spectrum of Channel 1");

    DrawGrid(120, 250, 10, 50, 4, 50, Black, White);
    instrument.axisStep = TimeStep();
    DrawLevelLabels(140, 50, 235);
    DrawTimeLabels(255, 620, 500);
    DrawWaveCurve(samples, 500, 150, 100.0);
    StatisticsOf(samples, 640, 780, 50);
    instrument.copyColumnCount = 2;
    ExportSamples(1, instrument.axisStep, samples);

    DrawGrid(120, 520, 10, 50, 4, 50, Black, White);
    DrawSpectrumPanel(AmplitudeAxis(decibel, 520, 200.0), SpectrumKind::MagnitudePhase, samples,
                      300, 5, 2);
}

}  // namespace

void DrawWaveformEstimator() {
    const SignalWindow window = SpectrumWindow();
    DrawBox(10, 10, 1000, 700, White, White);
    instrument.axisStep = TimeStep();
    if (instrument.channelView != 3) {
        const int channel = instrument.channelView == 2 ? 2 : 1;
        DrawLabel(400, 20, Black, 1, kWaveTitles[channel - 1]);
        DrawGrid(120, 250, 10, 60, 4, 50, Black, White);
        DrawLevelLabels(140, 50, 235);
        DrawTimeLabels(255, 720, 600);
        DrawWaveCurve(window.channel(channel), 600, 150, 100.0);
        StatisticsOf(window.channel(channel), 120, 260, 310);
        instrument.copyColumnCount = 1;
        ExportSamples(1, instrument.axisStep, window.channel(channel));
        return;
    }
    DrawLabel(400, 20, Black, 1, kWaveTitles[0]);
    DrawGrid(120, 185, 10, 60, 4, 35, Black, White);
    DrawLevelLabels(105, 40, 170);
    DrawTimeLabels(190, 720, 600);
    DrawLabel(400, 220, Black, 1, kWaveTitles[1]);
    DrawGrid(120, 385, 10, 60, 4, 35, Black, White);
    DrawLevelLabels(305, 240, 370);
    DrawTimeLabels(390, 720, 600);
    DrawWaveCurve(window.ch1, 600, 115, 70.0);
    DrawWaveCurve(window.ch2, 600, 315, 70.0);
    StatisticsOf(window.ch1, 120, 260, 420);
    StatisticsOf(window.ch2, 440, 580, 420);
    instrument.copyColumnCount = 2;
    ExportSamples(1, instrument.axisStep, window.ch1);
    ExportSamples(2, instrument.axisStep, window.ch2);
}

void DrawWaveformAmplitude() {
    if (instrument.spectrumLogMode == 1) {
        DrawWaveformAmplitudeDb();
        return;
    }
    DrawWaveformAmplitudeIn(false);
}

void DrawWaveformAmplitudeDb() {
    DrawWaveformAmplitudeIn(true);
}

}  // namespace kelvane
