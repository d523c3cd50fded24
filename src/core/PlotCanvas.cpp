/*
 * Keeps an opaque RGB32 raster and, per row, the span of columns drawn on since the last clear, so
 * that clearing back to the same background repaints only those spans. Fills in the background
 * colour are limited to the drawn span and leave it as it is; Reset then empties the label,
 * notice, axes and hotspot records.
 */
#include "core/PlotCanvas.h"

#include <algorithm>

namespace kelvane {

namespace {

constexpr int kUntouched = 1 << 30;  // a span's `from` while nothing is drawn

}  // namespace

// Negative sizes become an empty raster; the pixels start as opaque white to match a background of
// 0xFFFFFF, so a first Reset to white paints nothing.
PlotCanvas::PlotCanvas(int width, int height, LabelPainter* painter)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, 0xFFFFFFFFu),
      drawn_(static_cast<std::size_t>(height_), Span{kUntouched, -1}),
      background_(0xFFFFFF),
      painter_(painter) {}

std::uint32_t PlotCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0xFFFFFFu;
}

void PlotCanvas::FillRow(int y, int from, int to, std::uint32_t rgb) {
    if (y < 0 || y >= height_) return;
    from = std::max(from, 0);
    to = std::min(to, width_ - 1);
    if (from > to) return;
    std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    // Only the drawn part can differ from the background. For example, with span 10..20, a white
    // fill of 0..30 writes 10..20 and leaves the span unchanged.
    if ((rgb & 0xFFFFFFu) == background_) {
        const Span& span = drawn_[static_cast<std::size_t>(y)];
        from = std::max(from, span.from);
        to = std::min(to, span.to);
        if (from <= to) std::fill(row + from, row + to + 1, 0xFF000000u | rgb);
        return;
    }
    Note(y, from, to);
    std::fill(row + from, row + to + 1, 0xFF000000u | rgb);
}

int PlotCanvas::CommandAt(int x, int y) const {
    // The first matching hotspot in recorded order wins where hotspots overlap.
    for (const Hotspot& spot : hotspots) {
        if (x >= spot.left && x <= spot.right && y >= spot.top && y <= spot.bottom)
            return spot.command;
    }
    return 0;
}

void PlotCanvas::Fill(std::uint32_t rgb) {
    std::fill(pixels_.begin(), pixels_.end(), 0xFF000000u | rgb);
    std::fill(drawn_.begin(), drawn_.end(), Span{kUntouched, -1});
    background_ = rgb & 0xFFFFFFu;
}

void PlotCanvas::Reset(std::uint32_t rgb) {
    // A new colour must reach every pixel, so spans cannot help here.
    if ((rgb & 0xFFFFFFu) != background_) {
        Fill(rgb);
    } else {
        for (int y = 0; y < height_; ++y) {
            Span& span = drawn_[static_cast<std::size_t>(y)];
            if (span.from > span.to) continue;
            std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
            std::fill(row + span.from, row + span.to + 1, 0xFF000000u | rgb);
            span = Span{kUntouched, -1};
        }
    }
    labels.clear();
    notices.clear();
    axes.clear();
    dataTable.reset();
    hotspots.clear();
    textAlign = 0;
}

}  // namespace kelvane
