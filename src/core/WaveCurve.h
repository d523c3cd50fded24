#pragma once

#include <cstdint>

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
// each clamped to [-full, full] and placed at trunc(midline - height(v)).
void DrawWaveCurve(const std::int16_t* window, int points, int midline, double halfHeight,
                   CurveScaling scaling = CurveScaling::ScaleFirst);

// Column `column` of the curve table: `step`, then points[1..512] (point 0 of
// a window is not exported).
void ExportSamples(int column, double step, const std::int16_t* points);

// "0", "%d" and "-%d" of trunc(full), right-aligned at x = 110.
void DrawLevelLabels(int zeroY, int topY, int bottomY);

// "%1.4g" of the times of the first and of position `points`, left-aligned at
// x = 120 and right-aligned at x = right, both at y.
void DrawTimeLabels(int y, int right, int points);

}  // namespace kelvane
