#include "shell/WaterfallDisplay.h"

#include <algorithm>
#include <cstring>

#include "shell/InstrumentState.h"
#include "shell/Numeric.h"
#include "shell/Primitives.h"
#include "shell/WaveCurve.h"
#include "spectral/Fft.h"

namespace kelvane {

void PushSpectrumHistory() {
    if (instrument.displayMode != SpectrumArray) return;
    const std::int16_t* samples =
        instrument.channelView == 2 ? instrument.ch2Samples : instrument.ch1Samples;
    double re[1025], im[1025];
    SampleSpectrum(SpectrumKind::MagnitudePhase, 0, 1024, samples, re, im);
    std::memmove(instrument.spectrumHistory[1], instrument.spectrumHistory[0],
                 sizeof(float) * HistoryLines * (HistoryRows - 1));
    for (int k = 0; k < HistoryLines; ++k) {
        instrument.spectrumHistory[0][k] = static_cast<float>(re[k]);
    }
}

void DrawSpectrumArray() {
    const int depth = std::clamp(instrument.arrayDepth, 0, HistoryRows);
    const int shiftX = instrument.arrayShiftX;
    const int shiftY = instrument.arrayShiftY;
    DrawBox(10, 10, 1000, 700, 15, 15);
    DrawLine(80, 450, 590, 450, 0);
    DrawLine(580, 448, 590, 450, 0);
    DrawLine(580, 452, 590, 450, 0);
    DrawLine(80, 450, 80, 340, 0);
    DrawLine(78, 350, 80, 340, 0);
    DrawLine(82, 350, 80, 340, 0);
    DrawLine(80, 450, 80 + depth * shiftX, 450 - depth * shiftY, 0);

    const double full = FullScale();
    DrawLabel(70, 340, 0, 2, IntegerLabel(full));
    DrawLabel(75, 455, 0, 2, "0");
    DrawLabel(585, 455, 0, 2, IntegerLabel(instrument.sampleRate / 2.0));
    const double seconds = instrument.sampleRate != 0
                               ? static_cast<double>(instrument.sampleCount) / instrument.sampleRate
                               : 0.0;
    DrawLabel(70 + depth * shiftX, 450 - depth * shiftY, 0, 2, Format("%f", seconds));

    const double scale = 100 / full;
    auto clip = [full](double v) {
        if (v < -full) v = -full;
        if (v > full) v = full;
        return v;
    };
    for (int r = 0; r < depth; ++r) {
        const int base = 450 - r * shiftY;
        const int left = 80 + r * shiftX;
        const float* row = instrument.spectrumHistory[r];
        for (int j = 0; j < 500; ++j) {
            const int ya = TruncToInt(base - scale * clip(row[j]));
            const int yb = TruncToInt(base - scale * clip(row[j + 1]));
            DrawLine(left + j, ya, left + j + 1, yb, 12);
        }
    }
}

}  // namespace kelvane
