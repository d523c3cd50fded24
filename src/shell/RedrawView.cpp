#include "shell/RedrawView.h"

#include "core/InstrumentState.h"
#include "core/Parallel.h"
#include "core/Plot.h"
#include "shell/DisplayRegistry.h"

namespace kelvane {

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFF;

}  // namespace

void RedrawView(PlotView* view) {
    if (view == nullptr) return;
    WakeParallelHelper();  // ready for the display's heavy sums, if it has any
    PlotCanvas& canvas = view->OffscreenCanvas();
    canvas.Reset(kBackground);
    if (const DisplayEntry* display = DisplayOfMode(instrument.displayMode)) {
        Plot plot{canvas, InstrumentCurves(), view->Memory()};
        display->routine(plot);
    }
    view->Present(canvas);
}

}  // namespace kelvane
