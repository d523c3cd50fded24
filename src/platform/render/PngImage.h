#pragma once

#include <string>

#include "core/PlotCanvas.h"

namespace kelvane {

// The canvas as the bytes of a PNG file (lossless, 8-bit RGB).
std::string EncodePng(const PlotCanvas& canvas);

}  // namespace kelvane
