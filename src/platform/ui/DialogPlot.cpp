/*
 * A fixed-size plot widget creates a new PlotCanvas on every paint. It fills the canvas with the
 * window background, lets the stored draw routine paint into it, and copies the canvas to the
 * screen as an image. WithAxisTexts puts the plot in a grid with labels on the axes, each label
 * optional.
 */
#include "platform/ui/DialogPlot.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "platform/render/CanvasImage.h"
#include "core/PlotCanvas.h"

namespace kelvane {

DialogPlot::DialogPlot(std::function<void(PlotCanvas&)> draw, QWidget* parent)
    : QWidget(parent), draw_(std::move(draw)) {
    setFixedSize(300, 150);
}

void DialogPlot::paintEvent(QPaintEvent*) {
    PlotCanvas canvas(width(), height());
    // The mask keeps only the RGB bits of the palette colour and drops the alpha, so the canvas
    // background matches the dialog.
    canvas.Reset(palette().color(QPalette::Window).rgb() & 0xFFFFFFu);
    draw_(canvas);
    QPainter(this).drawImage(0, 0, CanvasImage(std::as_const(canvas)));
}

QWidget* WithAxisTexts(DialogPlot* plot, const AxisTexts& texts) {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    auto add = [grid](const char* text, int row, int column, Qt::Alignment align) {
        if (*text != '\0') grid->addWidget(new QLabel(QString::fromUtf8(text)), row, column, align);
    };
    // The plot spans three columns of row 0. The top and bottom labels share its cell, aligned to
    // its top-left and bottom-left corners. The labels in row 1 sit below the plot.
    grid->addWidget(plot, 0, 0, 1, 3);
    add(texts.top, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    add(texts.bottom, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    add(texts.left, 1, 0, Qt::AlignLeft);
    add(texts.middle, 1, 1, Qt::AlignHCenter);
    add(texts.right, 1, 2, Qt::AlignRight);
    return box;
}

}  // namespace kelvane
