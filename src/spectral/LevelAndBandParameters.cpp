/*
 * Maps instrument state to the two dialogs' fields and back; OpenSpectrumFields shows a
 * spectrumLogMode other than 0 or 1 as no radio selected.
 */
#include "spectral/LevelAndBandParameters.h"

#include "core/DialogText.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"

namespace kelvane {

SpectrumFields OpenSpectrumFields() {
    const int mode = instrument.spectrumLogMode == 0 ? 0 : instrument.spectrumLogMode == 1 ? 1 : -1;
    return {mode, DialogInt(instrument.dbLimit)};
}

void SetSpectrumFields(const SpectrumFields& fields) {
    instrument.spectrumLogMode = fields.mode == 1 ? 1 : 0;
    instrument.dbLimit = ReadDialogInt(fields.dbLimit);
}

ZoomFields OpenZoomFields() {
    return {Format("%f", instrument.zoomLowFreq), Format("%f", instrument.zoomHighFreq)};
}

void SetZoomFields(const ZoomFields& fields) {
    double low = ReadDialogDouble(fields.low);
    double high = ReadDialogDouble(fields.high);
    const int half = instrument.sampleRate / 2;
    // Clamps in this order: with sampleRate 44100 (h = 22050), low 25000 and high 100 both become
    // 22050.
    if (low < 0) low = 0;
    if (low > half) low = half;
    if (high < low) high = low;
    if (high > half) high = half;
    instrument.zoomLowFreq = low;
    instrument.zoomHighFreq = high;
}

}  // namespace kelvane
