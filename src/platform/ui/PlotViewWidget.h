#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/render/QtLabelPainter.h"
#include "shell/RedrawView.h"

namespace kelvane {

// The plot view. Every redraw is computed off screen by RedrawView into a
// canvas the size of the visible area and reaches the screen in one copy.
// Paints of the window system recompute the display; a paint that follows a
// redraw just shows the image that redraw made.
class PlotViewWidget : public QWidget, public PlotView {
    Q_OBJECT
  public:
    explicit PlotViewWidget(QWidget* parent = nullptr);
    ~PlotViewWidget() override;

    PlotCanvas& OffscreenCanvas() override;
    void Present(const PlotCanvas& canvas) override;

    // The picture of the client area as it is on screen.
    QImage Picture();

  signals:
    // A display had something to tell the user; raised once the image is
    // presented and control is back in the event loop.
    void noticeRaised(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void FirstDraw();

    QtLabelPainter painter_;
    std::unique_ptr<PlotCanvas> canvas_;
    bool presented_ = false;
    bool painting_ = false;
};

}  // namespace kelvane
