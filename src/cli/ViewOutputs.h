#pragma once

#include <memory>
#include <string>

#include "cli/CommandLine.h"
#include "cli/OutputFiles.h"
#include "core/PlotView.h"

namespace kelvane::cli {

// The view of a subcommand that draws the display: a 1024 x 720 image whose
// notices go to standard error, and its outputs --png FILE (the canvas),
// --data FILE (the "Data copy" text), --labels FILE (x, y, align and text
// of each label, tab-separated) and --axes FILE (each plot area with its
// axes, as the window's value read-out uses them).
class ViewOutputs {
  public:
    // Takes the four options of `line`.
    ViewOutputs(OutputFiles& outputs, const CommandLine& line);
    ~ViewOutputs();
    // Makes the image the instrument's plotView for the life of the object,
    // so timer ticks redraw into it as they redraw the window.
    void Show();
    // Redraws the display once and adds the asked-for outputs.
    void DrawAndAdd();

  private:
    class CliView;
    OutputFiles& outputs_;
    std::string png_, data_, labels_, axes_;
    std::unique_ptr<LabelPainter> painter_;
    std::unique_ptr<CliView> view_;
    std::unique_ptr<CurrentPlotView> current_;
};

}  // namespace kelvane::cli
