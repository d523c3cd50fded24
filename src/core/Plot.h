#pragma once

#include "core/DisplayMemory.h"
#include "core/InstrumentState.h"
#include "core/PlotCanvas.h"

namespace kelvane {

// The curve table a display fills for "Data copy": column j, element 0 the
// abscissa step, elements 1..512 the values of columns 1..copyColumnCount.
struct CurveTable {
    double (&copyTable)[CopyColumns][CopyRows];
    int& copyColumnCount;
};

// The instrument's own curve table, the one "Data copy" exports.
inline CurveTable InstrumentCurves() {
    return {instrument.copyTable, instrument.copyColumnCount};
}

// What one redraw of a display works with, made by the caller and passed to
// the display routine and down to every helper: the canvas it draws on, the
// curve table it fills, the memory of the view it draws for, and the
// abscissa step of the plot being drawn. A display reads the instrument's
// settings and signal but keeps nothing of its drawing anywhere else, so two
// canvases may be drawn at once (on two threads, each with its own label
// painter, curve table and memory).
struct Plot {
    PlotCanvas& canvas;
    CurveTable curves;
    DisplayMemory& memory;
    // Seconds per plotted point (time displays) or Hz per line (spectra) of
    // the plot being drawn; each display sets it before it uses it.
    double axisStep = 0.0;
};

}  // namespace kelvane
