#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/NoticeOnsets.h"
#include "render/FontPainter.h"
#include "shell/RedrawView.h"

namespace kelvane {

// The plot view. Every redraw is computed off screen by RedrawView into the
// instrument's 1024 x 720 canvas and reaches the screen in one copy, scaled
// to fill the view with its aspect ratio kept (smoothly, except at
// whole-number scales, which stay sharp). In Actual Pixels the frame makes
// the view the canvas's size inside scroll bars, so it shows it unscaled. Paints of the window system recompute the
// display; a paint that follows a redraw just shows the image that redraw
// made.
class PlotViewWidget : public QWidget, public PlotView {
    Q_OBJECT
  public:
    explicit PlotViewWidget(QWidget* parent = nullptr);
    ~PlotViewWidget() override;

    PlotCanvas& OffscreenCanvas() override;
    void Present(const PlotCanvas& canvas) override;

    // The canvas as last presented (1024 x 720).
    QImage Picture();
    // Where the canvas lands in the widget.
    QRect ImageRect() const;
    // The canvas point under a point of the widget; nothing outside the image.
    std::optional<QPoint> CanvasPoint(QPoint widgetPoint) const;

  signals:
    // A display had something to tell the user; raised once the image is
    // presented and control is back in the event loop.
    void noticeRaised(const QString& text);
    // A redraw has finished.
    void presented();
    // The mouse moved over the canvas (nothing: it left the image).
    void cursorMoved(std::optional<QPoint> canvasPoint);
    // A click landed on a place of the display that runs a command.
    void commandClicked(int command);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void FirstDraw();

    FontPainter painter_;
    NoticeOnsets onsets_;
    std::unique_ptr<PlotCanvas> canvas_;
    bool presented_ = false;
    bool painting_ = false;
};

}  // namespace kelvane
