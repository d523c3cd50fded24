/*
 * Shows one channel's window twice: the raw samples above and a filtered copy below. The filter is
 * a band-pass or an envelope, set by FilterMode. The copy is filtered with the instrument's order
 * and band edges. Both curves use the same 600-pixel time scale and go into the curve table as
 * columns 1 and 2.
 */
#include "analysis/FilterDisplays.h"

#include <algorithm>

#include "analysis/BandFilter.h"
#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "core/WaveCurve.h"

namespace kelvane {

namespace {

void DrawFiltering(Plot& plot, FilterMode mode, const char* lowerTitle) {
    DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
    // Any channelView other than 2 shows channel 1.
    const int channel = instrument.channelView == 2 ? 2 : 1;
    DrawLabel(plot.canvas, 400, 20, Black, 1, channel == 2 ? "WaveForm of Channel 2" : "WaveForm of Channel 1");
    const SignalWindow window = SpectrumWindow();
    const std::int16_t* raw = window.channel(channel);
    std::int16_t work[WindowLength];
    // FilterSignal writes into the buffer it is given, so the raw samples are copied first and
    // still drive the upper curve and column 1.
    std::copy(raw, raw + WindowLength, work);
    FilterSignal(mode, instrument.filterOrder, instrument.filterLowCut, instrument.filterHighCut,
                 work);

    DrawLabel(plot.canvas, 400, 290, Black, 1, lowerTitle);
    // The upper grid's bottom edge is at y 250 and the lower grid's at y 520, each 4 rows of 50.
    // They match the level-label ranges 50–235 and 320–505.
    DrawGrid(plot.canvas, 120, 250, 10, 60, 4, 50, Black, White);
    DrawGrid(plot.canvas, 120, 520, 10, 60, 4, 50, Black, White);
    DrawLevelLabels(plot.canvas, 140, 50, 235);
    DrawLevelLabels(plot.canvas, 410, 320, 505);
    plot.axisStep = TimeStep();
    DrawTimeLabels(plot, 255, 720, 600);
    DrawTimeLabels(plot, 525, 720, 600);
    DrawWaveCurve(plot, raw, 600, 150, 100.0, CurveScaling::ProductFirst);
    DrawWaveCurve(plot, work, 600, 420, 100.0, CurveScaling::ProductFirst);
    // The column count is set before the export, and both exports share axisStep as their time
    // step.
    plot.curves.copyColumnCount = 2;
    ExportSamples(plot, 1, plot.axisStep, raw);
    ExportSamples(plot, 2, plot.axisStep, work);
}

}  // namespace

void DrawFilteredSignal(Plot& plot) {
    DrawFiltering(plot, FilterMode::BandPass, "Filtered signal");
}

void DrawEnvelopeSignal(Plot& plot) {
    DrawFiltering(plot, FilterMode::Envelope, "Envelop signal");
}

}  // namespace kelvane
