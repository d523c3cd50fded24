#pragma once

namespace kelvane {

struct Plot;

// The SpectrumArray display: the spectrum history as a waterfall of red
// curves, the newest in front, each older one arrayShiftX pixels right and
// arrayShiftY up (3 and 4). It leaves the curve table as the previous display
// left it.
void DrawSpectrumArray(Plot& plot);

}  // namespace kelvane
