#pragma once

#include <array>

namespace kelvane {

class PlotCanvas;

struct SpectrumPeak {
    double frequency = 0.0;  // Hz
    double value = 0.0;
};

// The ten strongest peaks of a spectrum, strongest first; unfound entries are
// (0, 0).
using PeakList = std::array<SpectrumPeak, 10>;

// Lines 2..497 of `values` (at least 500 lines) are candidates when strictly
// above both neighbours on each side. Ten passes each take the first candidate
// of the largest value above 0 (so equal values list the lower frequency
// first) and then zero it. Candidate i has the frequency i * step.
void FindSpectrumPeaks(const double* values, double step, PeakList& result);

// "Position of Spectrum Peak" left-aligned at (640, titleY), then for the
// first `rows` peaks (at most the ten of the list) "%d: %f (Hz)" at y = titleY + 20 + 46k and "    %f" of the
// value at titleY + 40 + 46k. `frequencyOffset` is added to every frequency.
void DrawPeakList(PlotCanvas& canvas, const PeakList& peaks, int titleY, int rows, double frequencyOffset = 0.0);

}  // namespace kelvane
