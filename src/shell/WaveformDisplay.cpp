#include "shell/WaveformDisplay.h"

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Primitives.h"
#include "core/WaveCurve.h"

namespace kelvane {

namespace {

constexpr int kPoints = 600;

}  // namespace

void DrawWaveform() {
    const SignalWindow window = SpectrumWindow();
    DrawBox(10, 10, 1000, 700, White, White);

    if (instrument.channelView != 3) {
        const int shown = instrument.channelView == 2 ? 2 : 1;
        DrawLabel(400, 20, Black, 1, shown == 2 ? "WaveForm of Channel 2" : "WaveForm of Channel 1");
        DrawGrid(120, 450, 10, 60, 8, 50, Black, White);
        DrawLevelLabels(240, 50, 435);
        instrument.axisStep = TimeStep();
        DrawTimeLabels(455, 720, kPoints);
        DrawWaveCurve(window.channel(shown), kPoints, 250, 200.0);
        instrument.copyColumnCount = 1;
        ExportSamples(1, instrument.axisStep, window.channel(shown));
        return;
    }

    DrawLabel(400, 20, Black, 1, "WaveForm of Channel 1");
    DrawLabel(400, 290, Black, 1, "WaveForm of Channel 2");
    DrawGrid(120, 250, 10, 60, 4, 50, Black, White);
    DrawGrid(120, 520, 10, 60, 4, 50, Black, White);
    DrawLevelLabels(140, 50, 235);
    DrawLevelLabels(410, 320, 505);
    instrument.axisStep = TimeStep();
    DrawTimeLabels(255, 720, kPoints);
    DrawTimeLabels(525, 720, kPoints);
    DrawWaveCurve(window.ch1, kPoints, 150, 100.0);
    DrawWaveCurve(window.ch2, kPoints, 420, 100.0);
    instrument.copyColumnCount = 2;
    ExportSamples(1, instrument.axisStep, window.ch1);
    ExportSamples(2, instrument.axisStep, window.ch2);
}

}  // namespace kelvane
