#pragma once

#include <QImage>
#include <QString>

#include "shell/PlotCanvas.h"

namespace kelvane {

// A QImage that shares the canvas's pixels (no copy); valid while the canvas lives.
QImage CanvasImage(PlotCanvas& canvas);
// A QImage that shares a read-only canvas's pixels.
QImage CanvasImage(const PlotCanvas& canvas);

// Writes the canvas as a PNG file. Returns false when the file can't be written.
bool SaveCanvasPng(const PlotCanvas& canvas, const QString& path);

}  // namespace kelvane
