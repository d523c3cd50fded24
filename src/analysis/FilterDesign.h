#pragma once

#include <string>

namespace kelvane {

class PlotCanvas;

// Rules of the "Digital Filter Design" dialog.
struct FilterFields {
    std::string order;    // "%d"
    std::string lowCut;   // "%f"
    std::string highCut;  // "%f"
};
FilterFields OpenFilterFields();

// "Compute" (and "Set", which then closes): each field's leading number; the
// order truncated to 16 bits and held to 1..20, each band edge held to
// 0..0.5; stored at once.
void ComputeFilterFields(const FilterFields& fields);

// Draws the dialog's response plot on `canvas`, in dialog pixels:
// a silver area (30,15)-(285,139), a black grid of 5 x 5 cells of 51 x 25
// with dotted inner lines, and the red gain curve of the current filter at
// y = 140 - 113 g for 0 .. 0.5 of the sample rate.
void DrawFilterResponsePlot(PlotCanvas& canvas);

// The dialog grid shared by the filter and wavelet dialogs: a solid border and
// inner lines of single dots every 5 pixels, in `color`.
void DrawDialogGrid(PlotCanvas& canvas, int left, int bottom, int columns, int columnWidth, int rows, int rowHeight,
                    int color);

}  // namespace kelvane
