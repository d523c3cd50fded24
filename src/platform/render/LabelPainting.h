#pragma once

#include <memory>

#include "core/PlotCanvas.h"

namespace kelvane {

// The painter that puts label text on canvases with the platform's font
// engine; needs the GUI session of the program.
std::unique_ptr<LabelPainter> MakeLabelPainter();

}  // namespace kelvane
