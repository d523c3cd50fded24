#include "shell/RedrawView.h"

#include <bitset>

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
    // A display whose last redraw shared work with the parallel helper wakes
    // it now, so that it is ready when the display's heavy sums come.
    thread_local std::bitset<DisplayModeCount> sharesWork;
    const DisplayEntry* display = DisplayOfMode(instrument.displayMode);
    if (display != nullptr && sharesWork[static_cast<std::size_t>(display->mode)])
        WakeParallelHelper();
    PlotCanvas& canvas = view->OffscreenCanvas();
    canvas.Reset(kBackground);
    if (display != nullptr) {
        const long long handOvers = ParallelHandOvers();
        Plot plot{canvas, InstrumentCurves(), view->Memory()};
        display->routine(plot);
        sharesWork[static_cast<std::size_t>(display->mode)] = ParallelHandOvers() != handOvers;
    }
    view->Present(canvas);
}

}  // namespace kelvane
