#pragma once

namespace kelvane {

// The power and amplitude spectrum displays: a 1024-sample window of one or
// both channels, 500 lines of its spectrum as a red curve, the strongest peaks
// listed beside the plot, and the curves left in the curve table. The linear
// routines hand over to their dB twins when spectrumLogMode is 1.
void DrawPowerSpectrum();
void DrawPowerSpectrumDb();
void DrawAmplitudeSpectrum();
void DrawAmplitudeSpectrumDb();

}  // namespace kelvane
