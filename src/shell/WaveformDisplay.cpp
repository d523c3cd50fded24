/*
 * Draws the WaveForm display from SpectrumWindow: one panel for channel 1 or 2 when channelView is
 * not 3, otherwise two stacked panels. Each panel gets its grid, level and time labels and a wave
 * curve. AddChannelValues then fills the axes just recorded with both channels' values for the
 * read-out. ExportSamples leaves the drawn samples in the curve table in copyColumnCount columns.
 */
#include "shell/WaveformDisplay.h"

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "core/WaveCurve.h"

namespace kelvane {

namespace {

constexpr int kPoints = 600;

// The sample value of each channel at every position of the panel just
// drawn, for the read-out.
void AddChannelValues(Plot& plot, const SignalWindow& window) {
    // This works on the most recently recorded axes, so the order of calls in DrawWaveform decides
    // which panel it fills.
    PlotAxes& axes = plot.canvas.axes.back();
    axes.markX.clear();
    // There are kPoints + 1 marks, positions 0 to 600, axisStep apart starting from xLeft.
    for (int i = 0; i <= kPoints; ++i)
        axes.markX.push_back(axes.xLeft + i * plot.axisStep);
    axes.markSeries = {{"CH1", std::vector<double>(window.ch1, window.ch1 + kPoints + 1)},
                       {"CH2", std::vector<double>(window.ch2, window.ch2 + kPoints + 1)}};
}

}  // namespace

void DrawWaveform(Plot& plot) {
    const SignalWindow window = SpectrumWindow();
    DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);

    if (instrument.channelView != 3) {
        // channelView 2 shows channel 2; any other value except 3 shows channel 1.
        const int shown = instrument.channelView == 2 ? 2 : 1;
        DrawLabel(plot.canvas, 400, 20, Black, 1, shown == 2 ? "WaveForm of Channel 2" : "WaveForm of Channel 1");
        DrawGrid(plot.canvas, 120, 450, 10, 60, 8, 50, Black, White);
        DrawLevelLabels(plot.canvas, 240, 50, 435);
        plot.axisStep = TimeStep();
        DrawTimeLabels(plot, 455, 720, kPoints);
        DrawWaveCurve(plot, window.channel(shown), kPoints, 250, 200.0);
        AddChannelValues(plot, window);
        plot.curves.copyColumnCount = 1;
        ExportSamples(plot, 1, plot.axisStep, window.channel(shown));
        return;
    }

    DrawLabel(plot.canvas, 400, 20, Black, 1, "WaveForm of Channel 1");
    DrawLabel(plot.canvas, 400, 290, Black, 1, "WaveForm of Channel 2");
    DrawGrid(plot.canvas, 120, 250, 10, 60, 4, 50, Black, White);
    DrawGrid(plot.canvas, 120, 520, 10, 60, 4, 50, Black, White);
    DrawLevelLabels(plot.canvas, 140, 50, 235);
    DrawLevelLabels(plot.canvas, 410, 320, 505);
    plot.axisStep = TimeStep();
    DrawTimeLabels(plot, 255, 720, kPoints);
    DrawTimeLabels(plot, 525, 720, kPoints);
    DrawWaveCurve(plot, window.ch1, kPoints, 150, 100.0);
    AddChannelValues(plot, window);
    DrawWaveCurve(plot, window.ch2, kPoints, 420, 100.0);
    AddChannelValues(plot, window);
    plot.curves.copyColumnCount = 2;
    ExportSamples(plot, 1, plot.axisStep, window.ch1);
    ExportSamples(plot, 2, plot.axisStep, window.ch2);
}

}  // namespace kelvane
