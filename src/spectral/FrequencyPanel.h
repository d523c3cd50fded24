#pragma once

#include <cstdint>

#include "spectral/Fft.h"

namespace kelvane {

struct LevelAxis;
struct Plot;

// A 1024-point spectrum of a display window: lines 0..511 as SampleSpectrum
// gives them and, as element 512, the Nyquist line converted and scaled like
// line 0 (an alternating signal of amplitude A shows A there).
struct WindowSpectrum {
    double re[1025];
    double im[1025];
};
void ComputeWindowSpectrum(SpectrumKind kind, bool decibel, const std::int16_t* window,
                           WindowSpectrum& spectrum);

// Line spacing of the display window's spectrum: sampleRate / (displayStep * 1024) Hz.
double LineSpacing();

// "0" left-aligned at (120, y) and "%f" of 500 * the plot's axisStep
// right-aligned at (620, y).
void DrawFrequencyLabels(Plot& plot, int y);

// 500 red segments from x = 120 joining values i and i+1 on the axis; the
// panel's axes are recorded with its 501 lines, line i at low + i * step Hz.
void DrawSpectrumCurve(Plot& plot, const double* values, const LevelAxis& axis, double low, double step);

// Column `column` of the plot's curve table: `step`, then values[1..512].
void ExportCurve(Plot& plot, int column, double step, const double* values);

// A whole spectrum panel of a 1024-point window on `axis` (dB when the axis
// is): level labels at its top and 15 pixels above its base, frequency labels
// under it, the curve, the first `peakRows` peaks under a title at
// (640, peakTitleY), and the spectrum exported as column `column`. Sets the
// plot's axisStep to the line spacing.
void DrawSpectrumPanel(Plot& plot, const LevelAxis& axis, SpectrumKind kind, const std::int16_t* window,
                       int peakTitleY, int peakRows, int column);

}  // namespace kelvane
