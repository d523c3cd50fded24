#include "core/PlotCanvas.h"

#include <algorithm>

namespace kelvane {

PlotCanvas::PlotCanvas(int width, int height, LabelPainter* painter)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0xFFFFFFFFu),
      painter_(painter) {}

std::uint32_t PlotCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFFu;
}

void PlotCanvas::Reset(std::uint32_t rgb) {
    std::fill(pixels_.begin(), pixels_.end(), 0xFF000000u | rgb);
    labels.clear();
    notices.clear();
    axes.clear();
    textAlign = 0;
}

}  // namespace kelvane
