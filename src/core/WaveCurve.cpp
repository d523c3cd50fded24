/*
 * Shared drawing and axis helpers for the sample-curve displays, reading scale, rate and offset
 * from the global `instrument` state. DrawWaveCurve maps samples to pixel rows and draws them as a
 * red polyline from x = 120. It then records the panel's axes through TimeAxes and RecordAxes,
 * which ReadoutAt later uses to turn pointer positions into time and sample value.
 */
#include "core/WaveCurve.h"

#include <algorithm>
#include <vector>

#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Plot.h"
#include "core/Primitives.h"

namespace kelvane {

double FullScale() {
    return instrument.amplitudeFullScale * instrument.amplitudeScale;
}

double TimeStep() {
    if (instrument.sampleRate == 0) return 0.0;
    // For example, displayStep 4 at 48000 Hz gives about 8.333e-5 seconds per position.
    return instrument.displayStep * 1.0 / instrument.sampleRate;
}

void DrawWaveCurve(Plot& plot, const std::int16_t* window, int points, int midline, double halfHeight,
                   CurveScaling scaling) {
    const double full = FullScale();
    const double scale = halfHeight / full;
    // For example, with full 1000, halfHeight 100 and midline 200, sample 500 lands on row 150.
    // Sample -2000 is clamped to -1000 and lands on row 300.
    auto y = [&](std::int16_t sample) {
        double v = sample;
        if (v < -full) v = -full;
        if (v > full) v = full;
        const double height =
            scaling == CurveScaling::ScaleFirst ? scale * v : v * halfHeight / full;
        return TruncToInt(midline - height);
    };
    // Holds points + 1 rows, so `window` must supply samples 0..points. A negative count yields an
    // empty curve.
    std::vector<int> ys(static_cast<std::size_t>(std::max(points + 1, 0)));
    for (int i = 0; i <= points; ++i)
        ys[static_cast<std::size_t>(i)] = y(window[i]);
    DrawPolyline(plot.canvas, 120, ys, Red);
    RecordTimeAxes(plot, points, TruncToInt(midline - halfHeight), TruncToInt(midline + halfHeight), "y",
                   -full, full);
}

void RecordTimeAxes(Plot& plot, int points, int top, int bottom, const char* yName,
                    double yBottom, double yTop) {
    RecordAxes(plot.canvas, TimeAxes(plot, points, top, bottom, yName, yBottom, yTop));
}

PlotAxes TimeAxes(const Plot& plot, int points, int top, int bottom, const char* yName, double yBottom, double yTop) {
    PlotAxes axes;
    axes.left = 120;
    axes.right = 120 + points;
    axes.top = top;
    axes.bottom = bottom;
    axes.xLeft = instrument.displayOffset * plot.axisStep;
    // The sum is formed in double, so offset plus points cannot overflow int.
    axes.xRight = (static_cast<double>(instrument.displayOffset) + points) * plot.axisStep;
    axes.yBottom = yBottom;
    axes.yTop = yTop;
    axes.xName = "t";
    axes.xUnit = "s";
    axes.yName = yName;
    return axes;
}

void ExportSamples(Plot& plot, int column, double step, const std::int16_t* points) {
    // Writes 513 values, out[0] through out[512], so the table column must hold at least that
    // many.
    double* out = plot.curves.copyTable[column];
    out[0] = step;
    for (int i = 1; i <= 512; ++i)
        out[i] = points[i];
}

void DrawLevelLabels(PlotCanvas& canvas, int zeroY, int topY, int bottomY) {
    const std::string full = IntegerLabel(FullScale());
    DrawLabel(canvas, 110, zeroY, Black, 2, "0");
    DrawLabel(canvas, 110, topY, Black, 2, full);
    DrawLabel(canvas, 110, bottomY, Black, 2, "-" + full);
}

void DrawTimeLabels(Plot& plot, int y, int right, int points) {
    const double step = plot.axisStep;
    DrawLabel(plot.canvas, 120, y, Black, 0, Format("%1.4g", instrument.displayOffset * step));
    DrawLabel(plot.canvas, right, y, Black, 2,
              Format("%1.4g", (static_cast<double>(instrument.displayOffset) + points) * step));
}

}  // namespace kelvane
