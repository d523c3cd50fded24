/*
 * Links the wavelet dialog to instrument state. It reads and stores the type and cutoff lists and
 * the chosen algorithm, and it draws the dialog's preview. The preview uses the FFT or FIR source
 * according to the algorithm stored at the time it is drawn.
 */
#include "analysis/WaveletParameters.h"

#include <cstdint>

#include "analysis/FilterDesign.h"
#include "analysis/Wavelets.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Primitives.h"

namespace kelvane {

WaveletFields OpenWaveletFields() {
    return {instrument.waveletType, instrument.waveletCutoff};
}

std::string WaveletTypeText() {
    return Format("Wavelet Type = %d", instrument.waveletAlgorithm);
}

void ChooseFirWavelet(int algorithm) {
    instrument.waveletAlgorithm = algorithm;
}

void ChooseFftWavelet(const WaveletFields& fields) {
    // The FFT button both switches the algorithm and stores the two lists, so no separate "Set" is
    // needed.
    instrument.waveletAlgorithm = FftWavelet;
    SetWaveletFields(fields);
}

void SetWaveletFields(const WaveletFields& fields) {
    instrument.waveletType = fields.type;
    instrument.waveletCutoff = fields.cutoff;
}

void DrawWaveletPreviewPlot(PlotCanvas& canvas) {
    DrawBox(canvas, 30, 15, 257, 126, Silver, Silver);
    DrawDialogGrid(canvas, 30, 140, 5, 51, 5, 25, Black);
    double preview[256];
    // The preview shows whichever algorithm is stored now, so a button pressed before drawing
    // changes what is shown.
    if (instrument.waveletAlgorithm == FftWavelet) {
        FftWaveletPreview(preview);
    } else {
        FirWaveletPreview(preview);
    }
    // The value is truncated to a 16-bit integer before it is placed.
    auto y = [](double v) { return 70 - static_cast<std::int16_t>(TruncToInt(v)); };
    // This draws 255 segments from x 30 to 285. For example, v = 40 sits at y 30 and v = −60 at y
    // 130.
    for (int p = 0; p <= 254; ++p)
        DrawLine(canvas, 30 + p, y(preview[p]), 31 + p, y(preview[p + 1]), Red);
}

}  // namespace kelvane
