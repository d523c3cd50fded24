#pragma once

#include <string>

namespace kelvane {

class PlotCanvas;

// Rules of the wavelet dialog (caption "Dialog"). Its buttons act at once:
// the four FIR buttons choose the filter pair; the FFT button chooses the FFT
// family with the type and cutoff lists; "Set" stores the two lists.

struct WaveletFields {
    int type;    // list "Wavelete Type": 0 "Summetrical", 1 "Anti-summetrical", 2 "Envelop"
    int cutoff;  // list "Cutoff character": entry 0 shows "1" ... entry 17 "18"
};
WaveletFields OpenWaveletFields();

// "Wavelet Type = %d" of waveletAlgorithm, shown under the preview.
std::string WaveletTypeText();

// Buttons "Summetrical Wavelet" (0), "Anti-summetrical Wavelet" (1),
// "Ortogonal Wavelet(l=4)" (2) and "Ortogonal Wavelet(l=8)" (3).
void ChooseFirWavelet(int algorithm);
// Button "Wavelet(FFT Algorithm)": algorithm 4 with the lists' selections.
void ChooseFftWavelet(const WaveletFields& fields);
// "Set": stores the lists' selections.
void SetWaveletFields(const WaveletFields& fields);

// Draws the dialog's preview on `canvas`, in dialog pixels: a silver
// area (30,15)-(285,139), the dialog grid in black and the 256 preview values
// in red at y = 70 - v.
void DrawWaveletPreviewPlot(PlotCanvas& canvas);

}  // namespace kelvane
