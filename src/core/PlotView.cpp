/*
 * Swaps the view in for a scope and restores the previous one, so nested scopes unwind in order.
 */
#include "core/PlotView.h"

#include "core/InstrumentState.h"

namespace kelvane {

CurrentPlotView::CurrentPlotView(PlotView& view) : previous_(instrument.plotView) {
    instrument.plotView = &view;
}

CurrentPlotView::~CurrentPlotView() {
    instrument.plotView = previous_;
}

}  // namespace kelvane
