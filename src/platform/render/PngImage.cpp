/*
 * Encodes a canvas as PNG by saving its Qt image into an in-memory byte buffer and returning those
 * bytes as a string.
 */
#include "platform/render/PngImage.h"

#include <QBuffer>

#include "platform/render/CanvasImage.h"

namespace kelvane {

std::string EncodePng(const PlotCanvas& canvas) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CanvasImage(canvas).save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace kelvane
