#pragma once

#include "core/PlotCanvas.h"

namespace kelvane {

// Draws labels with Qt's font engine in DejaVu Sans at 13 pixels, a line about
// 15 pixels high, anti-aliased, directly onto the canvas raster. Needs a
// QGuiApplication.
class QtLabelPainter : public LabelPainter {
  public:
    void PaintText(PlotCanvas& canvas, int x, int y, std::uint32_t rgb, int align,
                   std::string_view text) override;
};

}  // namespace kelvane
