#pragma once

#include "core/PlotView.h"

namespace kelvane {

// Redraws the whole view now from the instrument state: clears the off-screen
// canvas to white, runs the display routine of displayMode on it with the
// instrument's curve table (a mode without a display draws nothing) and
// presents the image. A null
// view (a request before the first paint stored plotView) is skipped. Every
// request also publishes the signal to the share server, if it runs.
void RedrawView(PlotView* view);

}  // namespace kelvane
