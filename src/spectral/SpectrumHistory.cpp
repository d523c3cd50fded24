/*
 * Shifts the spectrum history down one row and writes the newest magnitudes into row 0.
 */
#include "spectral/SpectrumHistory.h"

#include <cstring>

#include "core/InstrumentState.h"
#include "spectral/Fft.h"

namespace kelvane {

void PushSpectrumHistory() {
    if (instrument.displayMode != SpectrumArray) return;
    const std::int16_t* samples =
        instrument.channelView == 2 ? instrument.ch2Samples : instrument.ch1Samples;
    double re[1025], im[1025];
    SampleSpectrum(SpectrumKind::Magnitude, 0, 1024, samples, re, im);
    // memmove is used because the rows overlap; the last row is overwritten.
    std::memmove(instrument.spectrumHistory[1], instrument.spectrumHistory[0],
                 sizeof(float) * HistoryLines * (HistoryRows - 1));
    for (int k = 0; k < HistoryLines; ++k) {
        // Each line is narrowed to float.
        instrument.spectrumHistory[0][k] = static_cast<float>(re[k]);
    }
}

}  // namespace kelvane
