#pragma once

#include <functional>
#include <span>

namespace kelvane {

struct Plot;

// Direct correlation of two windows x and y of n points each (n even): for
// each lag i = 0..n/2-1 (and within `result`), the sum over j = 0..511 of
// x[j] y[i+j], divided by sqrt(Ex) sqrt(Ey), the energies of the first n/2
// points of x and y. Points past the end of a window read 0, so a window
// shorter than n/2 + 512 points is safe. An all-zero window gives undefined
// (non-finite) values.
// The sums run on both cores; the caller's own `meanwhile` work (if any)
// runs beside them.
void Correlate(std::span<const double> x, std::span<const double> y, std::span<double> result,
               const std::function<void()>& meanwhile = {});

// CrossCorrelation: channels 1 and 2 and their cross-correlation.
void DrawCrossCorrelation(Plot& plot);
// CorrelationCH1 and CorrelationCH2: one channel and its autocorrelation.
void DrawCorrelationCH1(Plot& plot);
void DrawCorrelationCH2(Plot& plot);
// OrbitAnalysis: channel 2 against channel 1 as an X-Y curve.
void DrawOrbit(Plot& plot);

}  // namespace kelvane
