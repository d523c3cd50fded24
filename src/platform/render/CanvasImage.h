#pragma once

#include <QImage>

#include "core/PlotCanvas.h"

namespace kelvane {

// A read-only QImage that shares the canvas's pixels (no copy); valid while
// the canvas lives and is not redrawn.
QImage CanvasImage(const PlotCanvas& canvas);

}  // namespace kelvane
