#pragma once

#include <cstdint>

#include "core/Plot.h"

namespace kelvane {

// Pieces shared by the displays that plot a stretch of raw samples.

// The visible half-range of the linear displays: amplitudeFullScale * amplitudeScale.
double FullScale();

// Seconds per display position: displayStep / sampleRate (0 when there is no
// sample rate, so the time labels read 0 rather than infinity).
double TimeStep();

// How a value v becomes a height: (halfHeight / full) * v, or v * halfHeight /
// full. Both orders are in use and they round differently, which decides the
// pixel when the truncation lands near a whole number.
enum class CurveScaling { ScaleFirst, ProductFirst };

// `points` red segments from x = 120: segment i joins window values i and i+1,
// each clamped to [-full, full] and placed at trunc(midline - height(v)); the
// panel's axes (time across, sample values up) are recorded.
void DrawWaveCurve(Plot& plot, const std::int16_t* window, int points, int midline, double halfHeight,
                   CurveScaling scaling = CurveScaling::ScaleFirst);

// Records a plot area whose abscissa is the time of display positions 0 ..
// `points` (at the plot's axisStep seconds a position, from displayOffset) between
// x = 120 and 120 + points, and whose ordinate runs from yBottom at `bottom`
// to yTop at `top`. DrawWaveCurve records its own.
void RecordTimeAxes(Plot& plot, int points, int top, int bottom, const char* yName, double yBottom, double yTop);
PlotAxes TimeAxes(const Plot& plot, int points, int top, int bottom, const char* yName, double yBottom, double yTop);

// Column `column` of the plot's curve table: `step`, then points[1..512]
// (point 0 of a window is not exported).
void ExportSamples(Plot& plot, int column, double step, const std::int16_t* points);

// "0", "%d" and "-%d" of trunc(full), right-aligned at x = 110.
void DrawLevelLabels(PlotCanvas& canvas, int zeroY, int topY, int bottomY);

// "%1.4g" of the times of the first and of position `points` (at the plot's
// axisStep), left-aligned at x = 120 and right-aligned at x = right, both at y.
void DrawTimeLabels(Plot& plot, int y, int right, int points);

}  // namespace kelvane
