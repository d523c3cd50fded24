/*
 * Serves the digital filter design dialog. OpenFilterFields formats the instrument's filter order
 * and band edges as text. ComputeFilterFields reads the text back, holds each value to its range
 * and writes it into instrument state. DrawFilterResponsePlot reads only that state, so a preview
 * shows new field values only after ComputeFilterFields has run.
 */
#include "analysis/FilterDesign.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/BandFilter.h"
#include "core/DialogText.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Primitives.h"

namespace kelvane {

namespace {

// Band edges are fractions of the sample rate, so "0.7" becomes 0.5 and "-1" becomes 0.
double Edge(const std::string& text) {
    return std::clamp(ReadDialogDouble(text), 0.0, 0.5);
}

}  // namespace

FilterFields OpenFilterFields() {
    return {Format("%d", instrument.filterOrder), Format("%f", instrument.filterLowCut),
            Format("%f", instrument.filterHighCut)};
}

void ComputeFilterFields(const FilterFields& fields) {
    // The order is kept as a 16-bit integer before it is held to 1..20.
    const auto order = static_cast<std::int16_t>(TruncToInt(ReadDialogDouble(fields.order)));
    // The 16-bit step wraps large entries first (modulo 65536 as of C++20). For example, 70000
    // becomes 4464 and is then held to 20, while 65536 becomes 0 and is then raised to 1.
    instrument.filterOrder = std::clamp<int>(order, 1, 20);
    instrument.filterLowCut = Edge(fields.lowCut);
    instrument.filterHighCut = Edge(fields.highCut);
}

void DrawDialogGrid(PlotCanvas& canvas, int left, int bottom, int columns, int columnWidth, int rows, int rowHeight,
                    int color) {
    // `bottom` is the lower edge on screen, and the grid grows upward from it: 5 rows of 25 from
    // 140 give a top of 15.
    const int top = bottom - rows * rowHeight;
    const int right = left + columns * columnWidth;
    DrawLine(canvas, left, top, right, top, color);
    DrawLine(canvas, right, top, right, bottom, color);
    DrawLine(canvas, right, bottom, left, bottom, color);
    DrawLine(canvas, left, bottom, left, top, color);
    // Each inner line is a run of 2-pixel dashes starting every 5 pixels. A dash is one pixel long
    // when the line's length is zero.
    for (int i = 1; i < columns; ++i) {
        const int x = left + i * columnWidth;
        for (int y = top; y < bottom; y += 5)
            DrawLine(canvas, x, y, x, y + 1, color);
    }
    for (int i = 1; i < rows; ++i) {
        const int y = top + i * rowHeight;
        for (int x = left; x < right; x += 5)
            DrawLine(canvas, x, y, x + 1, y, color);
    }
}

void DrawFilterResponsePlot(PlotCanvas& canvas) {
    DrawBox(canvas, 30, 15, 257, 126, Silver, Silver);
    double response[1025];
    DesignBandResponse(instrument.filterOrder, 1024, instrument.filterLowCut,
                       instrument.filterHighCut, response);
    DrawDialogGrid(canvas, 30, 140, 5, 51, 5, 25, Black);
    // A gain of 1 maps to y 27 and a gain of 0 maps to y 140, the grid's bottom edge.
    auto y = [](double gain) { return TruncToInt(140 - 113 * gain); };
    // The loop draws 255 one-pixel segments from x 30 to 285, using response[1], [3] … [511],
    // which is every second entry from index 1.
    for (int p = 0; p <= 254; ++p) {
        DrawLine(canvas, 30 + p, y(response[2 * p + 1]), 31 + p, y(response[2 * p + 3]), Red);
    }
}

}  // namespace kelvane
