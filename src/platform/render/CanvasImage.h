#pragma once

#include <QImage>

#include "core/PlotCanvas.h"

namespace kelvane {

// A QImage that shares the canvas's pixels (no copy); valid while the canvas lives.
QImage CanvasImage(PlotCanvas& canvas);
// A QImage that shares a read-only canvas's pixels.
QImage CanvasImage(const PlotCanvas& canvas);

}  // namespace kelvane
