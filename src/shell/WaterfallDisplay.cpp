/*
 * Draws the spectrum history as stacked red polylines: row r sits on baseline 450 - r*arrayShiftY
 * and starts at x 80 + r*arrayShiftX, and full scale reaches 100 pixels above the baseline. The
 * front row, history row 0, also records axes with its 501 values for the read-out. For example,
 * with depth 3 and shifts 3 and 4, rows start at x 80, 83 and 86 on baselines 450, 446 and 442.
 */
#include "shell/WaterfallDisplay.h"

#include <algorithm>

#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "core/WaveCurve.h"
#include "spectral/FrequencyPanel.h"

namespace kelvane {

void DrawSpectrumArray(Plot& plot) {
    // Depth is clamped to the history's rows, so a negative or too large value never indexes past
    // spectrumHistory.
    const int depth = std::clamp(instrument.arrayDepth, 0, HistoryRows);
    // Shifts are whatever the state holds; positions are worked out in 64 bits
    // and held to the int range, far off the canvas.
    const long long shiftX = instrument.arrayShiftX;
    const long long shiftY = instrument.arrayShiftY;
    // The depth axis ends where a row at index depth would start, one step past the last row
    // drawn.
    const int depthX = SaturateToInt(80 + depth * shiftX);
    const int depthY = SaturateToInt(450 - depth * shiftY);
    DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
    DrawLine(plot.canvas, 80, 450, 590, 450, Black);
    DrawLine(plot.canvas, 580, 448, 590, 450, Black);
    DrawLine(plot.canvas, 580, 452, 590, 450, Black);
    DrawLine(plot.canvas, 80, 450, 80, 340, Black);
    DrawLine(plot.canvas, 78, 350, 80, 340, Black);
    DrawLine(plot.canvas, 82, 350, 80, 340, Black);
    DrawLine(plot.canvas, 80, 450, depthX, depthY, Black);

    const double full = FullScale();
    DrawLabel(plot.canvas, 70, 340, Black, 2, IntegerLabel(full));
    DrawLabel(plot.canvas, 75, 455, Black, 2, "0");
    DrawLabel(plot.canvas, 585, 455, Black, 2, IntegerLabel(instrument.sampleRate / 2.0));
    const double seconds = instrument.sampleRate != 0
                               ? static_cast<double>(instrument.sampleCount) / instrument.sampleRate
                               : 0.0;
    DrawLabel(plot.canvas, SaturateToInt(depthX - 10LL), depthY, Black, 2, Format("%f", seconds));

    // Full scale maps to 100 pixels, and clip keeps each value within plus or minus full, so a
    // curve stays within 100 pixels of its baseline.
    const double scale = 100 / full;
    auto clip = [full](double v) {
        if (v < -full) v = -full;
        if (v > full) v = full;
        return v;
    };
    if (depth > 0) {
        // The front row, the newest spectrum, against the axes drawn.
        PlotAxes axes;
        axes.left = 80;
        axes.right = 580;
        axes.top = 350;
        axes.bottom = 450;
        axes.xRight = 500 * LineSpacing();
        axes.yTop = full;
        axes.xName = "f";
        axes.xUnit = "Hz";
        axes.yName = "level";
        for (int j = 0; j <= 500; ++j) {
            axes.markX.push_back(j * LineSpacing());
            axes.markValue.push_back(instrument.spectrumHistory[0][j]);
        }
        RecordAxes(plot.canvas, std::move(axes));
    }
    for (int r = 0; r < depth; ++r) {
        const auto base = static_cast<double>(450 - r * shiftY);
        const long long left = 80 + r * shiftX;
        const float* row = instrument.spectrumHistory[r];
        int ys[501];
        for (int j = 0; j <= 500; ++j)
            ys[j] = TruncToInt(base - scale * clip(row[j]));
        DrawPolyline(plot.canvas, left, ys, Red);
    }
}

}  // namespace kelvane
