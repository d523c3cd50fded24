#pragma once

#include "shell/PlotCanvas.h"

namespace kelvane {

// Where a redraw lands: the window's plot view, or an off-screen image for the
// CLI and the tests.
class PlotView {
  public:
    virtual ~PlotView() = default;
    // The off-screen canvas, sized to the visible part of the view.
    virtual PlotCanvas& OffscreenCanvas() = 0;
    // Shows the finished image in one step.
    virtual void Present(const PlotCanvas& canvas) = 0;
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

// Redraws the whole view now from the instrument state: clears the off-screen
// canvas to white, makes it current, runs the display routine of displayMode
// (a mode outside 0..16 draws nothing) and presents the image. A null view (a
// request before the first paint stored plotView) is skipped.
void RedrawView(PlotView* view);

// The display routine of a mode, or nullptr where the mode has none.
using DisplayRoutine = void (*)();
DisplayRoutine DisplayRoutineOf(int displayMode);

}  // namespace kelvane
