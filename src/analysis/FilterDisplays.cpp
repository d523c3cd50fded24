#include "analysis/FilterDisplays.h"

#include <algorithm>

#include "analysis/BandFilter.h"
#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Primitives.h"
#include "core/WaveCurve.h"

namespace kelvane {

namespace {

void DrawFiltering(FilterMode mode, const char* lowerTitle) {
    DrawBox(10, 10, 1000, 700, White, White);
    const int channel = instrument.channelView == 2 ? 2 : 1;
    DrawLabel(400, 20, Black, 1, channel == 2 ? "WaveForm of Channel 2" : "WaveForm of Channel 1");
    const SignalWindow window = SpectrumWindow();
    const std::int16_t* raw = window.channel(channel);
    std::int16_t work[WindowLength];
    std::copy(raw, raw + WindowLength, work);
    FilterSignal(mode, instrument.filterOrder, instrument.filterLowCut, instrument.filterHighCut,
                 work);

    DrawLabel(400, 290, Black, 1, lowerTitle);
    DrawGrid(120, 250, 10, 60, 4, 50, Black, White);
    DrawGrid(120, 520, 10, 60, 4, 50, Black, White);
    DrawLevelLabels(140, 50, 235);
    DrawLevelLabels(410, 320, 505);
    instrument.axisStep = TimeStep();
    DrawTimeLabels(255, 720, 600);
    DrawTimeLabels(525, 720, 600);
    DrawWaveCurve(raw, 600, 150, 100.0, CurveScaling::ProductFirst);
    DrawWaveCurve(work, 600, 420, 100.0, CurveScaling::ProductFirst);
    instrument.copyColumnCount = 2;
    ExportSamples(1, instrument.axisStep, raw);
    ExportSamples(2, instrument.axisStep, work);
}

}  // namespace

void DrawFilteredSignal() {
    DrawFiltering(FilterMode::BandPass, "Filtered signal");
}

void DrawEnvelopeSignal() {
    DrawFiltering(FilterMode::Envelope, "Envelop signal");
}

}  // namespace kelvane
