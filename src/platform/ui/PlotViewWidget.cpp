#include "platform/ui/PlotViewWidget.h"

#include <QPainter>
#include <QTimer>

#include "platform/render/CanvasImage.h"
#include "platform/ui/Product.h"
#include "core/InstrumentState.h"

namespace kelvane {

PlotViewWidget::PlotViewWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(0, 0);
}

PlotViewWidget::~PlotViewWidget() {
    if (instrument.plotView == this) instrument.plotView = nullptr;
}

PlotCanvas& PlotViewWidget::OffscreenCanvas() {
    if (!canvas_ || canvas_->width() != width() || canvas_->height() != height()) {
        canvas_ = std::make_unique<PlotCanvas>(width(), height(), &painter_);
    }
    return *canvas_;
}

void PlotViewWidget::Present(const PlotCanvas& canvas) {
    // A notice waits for the event loop: no modal box opens inside a redraw,
    // which may be a paint of the window system.
    for (const std::string& notice : canvas.notices) {
        QTimer::singleShot(0, this, [this, text = QString::fromStdString(notice)] {
            emit noticeRaised(text);
        });
    }
    if (painting_) return;  // the paint under way shows it
    presented_ = true;
    update();
}

QImage PlotViewWidget::Picture() {
    return grab().toImage();
}

// The first paint names the window, and from then on commands can redraw.
void PlotViewWidget::FirstDraw() {
    instrument.firstDrawDone = 1;
    window()->setWindowTitle(kCaption);
    instrument.plotView = this;
}

void PlotViewWidget::paintEvent(QPaintEvent*) {
    if (instrument.firstDrawDone == 0) FirstDraw();
    const bool fresh =
        presented_ && canvas_ && canvas_->width() == width() && canvas_->height() == height();
    presented_ = false;
    if (!fresh) {
        painting_ = true;
        RedrawView(this);
        painting_ = false;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, CanvasImage(std::as_const(*canvas_)));
}

}  // namespace kelvane
