#pragma once

#include <string>

#include "core/PlotCanvas.h"

namespace kelvane {

// The canvas as the bytes of a PNG file: 8-bit RGB, lossless, written fast
// (each row predicted from its left neighbour, light deflate), which suits
// plots of few colours on white.
std::string EncodePng(const PlotCanvas& canvas);

}  // namespace kelvane
