#pragma once

#include <optional>
#include <string>

#include "core/PlotCanvas.h"

namespace kelvane {

// The values under canvas point (x, y), from the plot areas the display
// recorded: "t = 0.01234 s, y = 1024" or, where the area has a curve,
// "f = 1203.9 Hz, level = -21.5 dB | nearest line 1205.9 Hz: -20.25 dB".
// A strip without a vertical scale (yBottom == yTop) names itself instead:
// "D5: t = 0.01234 s | nearest 0.01232 s: 812.5". Nothing outside every plot
// area.
std::optional<std::string> ReadoutAt(const PlotCanvas& canvas, int x, int y);

// Every recorded plot area, one per line: left, top, right, bottom, xLeft,
// xRight, yBottom, yTop, x name, x unit, y name, y unit and the number of
// curve points, tab-separated (kelvane-cli --axes).
std::string AxesText(const PlotCanvas& canvas);

}  // namespace kelvane
