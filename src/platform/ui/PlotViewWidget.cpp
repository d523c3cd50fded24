#include "platform/ui/PlotViewWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "core/InstrumentState.h"
#include "platform/render/CanvasImage.h"
#include "platform/ui/Product.h"

namespace kelvane {

namespace {

// The background around a scaled picture.
const QColor kSurround(0x80, 0x80, 0x80);

}  // namespace

PlotViewWidget::PlotViewWidget(QWidget* parent)
    : QWidget(parent), canvas_(std::make_unique<PlotCanvas>(CanvasWidth, CanvasHeight, &painter_)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(0, 0);
}

PlotViewWidget::~PlotViewWidget() {
    if (instrument.plotView == this) instrument.plotView = nullptr;
}

PlotCanvas& PlotViewWidget::OffscreenCanvas() {
    return *canvas_;
}

void PlotViewWidget::Present(const PlotCanvas& canvas) {
    // A notice waits for the event loop: no modal box opens inside a redraw,
    // which may be a paint of the window system.
    // A condition that lasts over many redraws speaks once, when it begins.
    for (const std::string& notice : onsets_.Take(canvas.notices)) {
        QTimer::singleShot(0, this, [this, text = QString::fromStdString(notice)] {
            emit noticeRaised(text);
        });
    }
    emit presented();
    if (painting_) return;  // the paint under way shows it
    presented_ = true;
    update();
}

QImage PlotViewWidget::Picture() {
    return CanvasImage(std::as_const(*canvas_)).copy();
}

QRect PlotViewWidget::ImageRect() const {
    const QSize fitted = QSize(CanvasWidth, CanvasHeight).scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

std::optional<QPoint> PlotViewWidget::CanvasPoint(QPoint widgetPoint) const {
    const QRect image = ImageRect();
    if (!image.contains(widgetPoint) || image.isEmpty()) return std::nullopt;
    const double sx = static_cast<double>(CanvasWidth) / image.width();
    const double sy = static_cast<double>(CanvasHeight) / image.height();
    return QPoint(static_cast<int>((widgetPoint.x() - image.left()) * sx),
                  static_cast<int>((widgetPoint.y() - image.top()) * sy));
}

// The first paint names the window, and from then on commands can redraw.
void PlotViewWidget::FirstDraw() {
    instrument.firstDrawDone = 1;
    window()->setWindowTitle(kCaption);
    instrument.plotView = this;
}

void PlotViewWidget::paintEvent(QPaintEvent*) {
    if (instrument.firstDrawDone == 0) FirstDraw();
    const bool fresh = presented_;
    presented_ = false;
    if (!fresh) {
        painting_ = true;
        RedrawView(this);
        painting_ = false;
    }
    QPainter painter(this);
    const QRect target = ImageRect();
    const QImage image = CanvasImage(std::as_const(*canvas_));
    if (target.size() == image.size()) {
        painter.fillRect(rect(), kSurround);
        painter.drawImage(target.topLeft(), image);
        return;
    }
    // Whole-number scales on the device stay sharp; others are smoothed.
    const double scale = target.width() * devicePixelRatioF() / image.width();
    const bool whole = std::abs(scale - std::round(scale)) < 1e-6;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !whole);
    painter.fillRect(rect(), kSurround);
    painter.drawImage(target, image);
}

void PlotViewWidget::mouseMoveEvent(QMouseEvent* event) {
    emit cursorMoved(CanvasPoint(event->position().toPoint()));
}

void PlotViewWidget::mousePressEvent(QMouseEvent* event) {
    const std::optional<QPoint> point = CanvasPoint(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !point) return;
    if (const int command = canvas_->CommandAt(point->x(), point->y()); command != 0)
        emit commandClicked(command);
}

void PlotViewWidget::leaveEvent(QEvent*) {
    emit cursorMoved(std::nullopt);
}

}  // namespace kelvane
