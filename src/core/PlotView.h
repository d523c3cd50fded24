#pragma once

#include "core/DisplayMemory.h"
#include "core/PlotCanvas.h"

namespace kelvane {

// Where a redraw lands: the window's plot view, or an off-screen image for the
// CLI and the tests.
class PlotView {
  public:
    virtual ~PlotView() = default;
    // The off-screen canvas, sized to the visible part of the view.
    virtual PlotCanvas& OffscreenCanvas() = 0;
    // Shows the finished image in one step. The canvas's notices are shown
    // to the user after this, never in the middle of a redraw.
    virtual void Present(const PlotCanvas& canvas) = 0;
    // What the displays keep between this view's redraws.
    DisplayMemory& Memory() { return memory_; }

  private:
    DisplayMemory memory_;
};

// A view that is only an image: what is drawn stays in its canvas.
class OffscreenView : public PlotView {
  public:
    OffscreenView(int width, int height, LabelPainter* painter = nullptr)
        : canvas_(width, height, painter) {}
    PlotCanvas& OffscreenCanvas() override { return canvas_; }
    void Present(const PlotCanvas&) override {}
    const PlotCanvas& canvas() const { return canvas_; }

  private:
    PlotCanvas canvas_;
};

// Makes `view` the instrument's plotView for the life of the scope, so a
// view that lives on the stack never stays behind in the state.
class CurrentPlotView {
  public:
    explicit CurrentPlotView(PlotView& view);
    ~CurrentPlotView();
    CurrentPlotView(const CurrentPlotView&) = delete;
    CurrentPlotView& operator=(const CurrentPlotView&) = delete;

  private:
    PlotView* previous_;
};

}  // namespace kelvane
