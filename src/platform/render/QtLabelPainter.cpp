/*
 * Draws text labels on a canvas with Qt. The canvas is wrapped as a QImage, the label is placed
 * from its measured width and the font's ascent, and a QPainter draws it in one font built once.
 * MakeLabelPainter hands out this painter behind the LabelPainter interface.
 */
#include "platform/render/QtLabelPainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/render/CanvasImage.h"
#include "platform/render/LabelPainting.h"

namespace kelvane {

namespace {

const QFont& LabelFont() {
    static const QFont font = [] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(13);
        return f;
    }();
    return font;
}

}  // namespace

void QtLabelPainter::PaintText(PlotCanvas& canvas, int x, int y, std::uint32_t rgb, int align,
                               std::string_view text) {
    QImage image = CanvasImage(canvas);
    // A null image gives nothing to paint on, so the label is skipped.
    if (image.isNull()) return;
    const QString label = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(LabelFont());
    int left = x;
    // align 1 centres the label on x and 2 makes it end at x; any other value starts it at x. For
    // example, a label 40 pixels wide at x = 100 starts at 80 when centred and at 60 when
    // right-aligned.
    if (align == 1) left = x - metrics.horizontalAdvance(label) / 2;
    if (align == 2) left = x - metrics.horizontalAdvance(label);
    QPainter painter(&image);
    painter.setFont(LabelFont());
    painter.setPen(QColor::fromRgb(static_cast<QRgb>(rgb)));
    // y is taken as the top of the text, and adding the ascent turns it into the baseline that
    // drawText expects.
    painter.drawText(left, y + metrics.ascent(), label);
}

}  // namespace kelvane

namespace kelvane {

std::unique_ptr<LabelPainter> MakeLabelPainter() {
    return std::make_unique<QtLabelPainter>();
}

}  // namespace kelvane
