/*
 * Owns the offscreen image that kelvane-cli draws the display into, and turns its canvas into the
 * requested output files. The constructor reads the four file options, with an empty name meaning
 * not asked for. It builds the painter before the view that draws with it. Show installs the image
 * as the current plot view, once. DrawAndAdd redraws and queues each asked-for output on the
 * shared OutputFiles, which the caller then writes.
 */
#include "cli/ViewOutputs.h"

#include "cli/CliHost.h"
#include "core/CurveData.h"
#include "core/InstrumentState.h"
#include "core/Readout.h"
#include "render/FontPainter.h"
#include "render/PngFile.h"
#include "shell/RedrawView.h"

namespace kelvane::cli {

namespace {

// Writes one line per label, with LF line ends and no header line; a canvas without labels gives
// an empty string.
std::string LabelsOf(const PlotCanvas& canvas) {
    std::string text;
    for (const PlotLabel& label : canvas.labels) {
        text += std::to_string(label.x) + '\t' + std::to_string(label.y) + '\t' +
                std::to_string(label.align) + '\t' + label.text + '\n';
    }
    return text;
}

}  // namespace

// The CLI's view: an image whose notices go to standard error.
class ViewOutputs::CliView : public OffscreenView {
  public:
    using OffscreenView::OffscreenView;
    // Presenting only prints the canvas notices to standard error. The image itself stays in the
    // view for the file outputs.
    void Present(const PlotCanvas& canvas) override {
        for (const std::string& notice : canvas.notices)
            PrintMessage(notice);
    }
};

ViewOutputs::ViewOutputs(OutputFiles& outputs, const CommandLine& line)
    : outputs_(outputs),
      png_(line.Text("--png").value_or("")),
      data_(line.Text("--data").value_or("")),
      labels_(line.Text("--labels").value_or("")),
      axes_(line.Text("--axes").value_or("")),
      painter_(std::make_unique<FontPainter>()),
      view_(std::make_unique<CliView>(CanvasWidth, CanvasHeight, painter_.get())) {}

ViewOutputs::~ViewOutputs() = default;

void ViewOutputs::Show() {
    // The guard keeps a single CurrentPlotView when Show is called again, as DrawAndAdd does after
    // Prepare.
    if (!current_) current_ = std::make_unique<CurrentPlotView>(*view_);
    instrument.firstDrawDone = 1;
}

// Every output is taken from the same redraw, so the PNG, data, labels and axes all describe one
// picture.
void ViewOutputs::DrawAndAdd() {
    Show();
    RedrawView(view_.get());
    if (!png_.empty()) outputs_.Add(png_, EncodePng(view_->canvas()));
    if (!data_.empty()) outputs_.Add(data_, DataCopyText(view_->canvas(), instrument));
    if (!labels_.empty()) outputs_.Add(labels_, LabelsOf(view_->canvas()));
    if (!axes_.empty()) outputs_.Add(axes_, AxesText(view_->canvas()));
}

}  // namespace kelvane::cli
