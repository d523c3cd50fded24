/*
 * FindSpectrumPeaks gathers the local maxima of a spectrum and ranks the ten largest by repeated
 * selection; DrawPeakList prints them under a title.
 */
#include "spectral/PeakList.h"

#include <algorithm>

#include "core/Numeric.h"
#include "core/Primitives.h"

namespace kelvane {

namespace {

// A spectrum of 500 lines has at most 166 candidates.
constexpr int kMaxCandidates = 256;

struct Candidate {
    double value;
    double frequency;
};

}  // namespace

void FindSpectrumPeaks(const double* v, double step, PeakList& result) {
    Candidate candidates[kMaxCandidates] = {};
    int count = 0;
    // Reads v[0..499]; a flat top of two equal lines is no candidate, since both comparisons are
    // strict.
    for (int i = 2; i <= 497 && count < kMaxCandidates; ++i) {
        if (v[i] > v[i - 1] && v[i] > v[i - 2] && v[i] > v[i + 1] && v[i] > v[i + 2]) {
            candidates[count++] = {v[i], i * step};
        }
    }
    for (SpectrumPeak& peak : result) {
        double bestValue = 0.0;
        double bestFrequency = 0.0;
        int best = 0;
        for (int c = 0; c < count; ++c) {
            // Strict < keeps the first of equal values and never takes a value at or below 0, so
            // an exhausted list yields (0, 0).
            if (bestValue < candidates[c].value) {
                bestValue = candidates[c].value;
                bestFrequency = candidates[c].frequency;
                best = c;
            }
        }
        peak = {bestFrequency, bestValue};
        // Zeroed so that later passes skip it.
        candidates[best].value = 0.0;
    }
}

void DrawPeakList(PlotCanvas& canvas, const PeakList& peaks, int titleY, int rows, double frequencyOffset) {
    DrawLabel(canvas, 640, titleY, Black, 0, "Position of Spectrum Peak");
    rows = std::clamp(rows, 0, static_cast<int>(peaks.size()));
    for (int k = 0; k < rows; ++k) {
        // Each peak takes 46 pixels: the frequency row, then the value row 20 pixels below.
        const int y = titleY + 20 + 46 * k;
        DrawLabel(canvas, 640, y, Black, 0, Format("%d: %f (Hz)", k + 1, frequencyOffset + peaks[k].frequency));
        DrawLabel(canvas, 640, y + 20, Black, 0, Format("    %f", peaks[k].value));
    }
}

}  // namespace kelvane
