#pragma once

namespace kelvane {

struct Plot;

// The power and amplitude spectrum displays: a 1024-sample window of one or
// both channels, 500 lines of its spectrum as a red curve, the strongest peaks
// listed beside the plot, and the curves left in the curve table. The linear
// routines hand over to their dB twins when spectrumLogMode is 1.
void DrawPowerSpectrum(Plot& plot);
void DrawPowerSpectrumDb(Plot& plot);
void DrawAmplitudeSpectrum(Plot& plot);
void DrawAmplitudeSpectrumDb(Plot& plot);

}  // namespace kelvane
