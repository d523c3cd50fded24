#include "platform/render/CanvasImage.h"

namespace kelvane {

// Rows lie width * 4 bytes apart, four bytes per RGB32 pixel, so rows carry no padding.
QImage CanvasImage(const PlotCanvas& canvas) {
    return QImage(reinterpret_cast<const uchar*>(canvas.pixels()), canvas.width(), canvas.height(),
                  canvas.width() * 4, QImage::Format_RGB32);
}

}  // namespace kelvane
