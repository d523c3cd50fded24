#include "cli/CliError.h"
#include "cli/CliHost.h"
#include "cli/OutputFiles.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "core/CurveData.h"
#include "core/InstrumentState.h"
#include "platform/render/LabelPainting.h"
#include "platform/render/PngImage.h"
#include "shell/RedrawView.h"

namespace kelvane::cli {

namespace {

constexpr int kCanvasWidth = 1024;
constexpr int kCanvasHeight = 720;

std::string LabelsOf(const PlotCanvas& canvas) {
    std::string text;
    for (const PlotLabel& label : canvas.labels) {
        text += std::to_string(label.x) + '\t' + std::to_string(label.y) + '\t' +
                std::to_string(label.align) + '\t' + label.text + '\n';
    }
    return text;
}

// The CLI's view: an image whose notices go to standard error.
class CliView : public OffscreenView {
  public:
    using OffscreenView::OffscreenView;
    void Present(const PlotCanvas& canvas) override {
        for (const std::string& notice : canvas.notices)
            PrintMessage(notice);
    }
};

}  // namespace

int RunRender(const Arguments& args) {
    std::string input;
    std::string png;
    std::string data;
    std::string labels;
    int ticks = 0;
    StateSteps steps;
    OutputFiles outputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (steps.Take(args, i)) continue;
        if (arg == "--png") {
            png = OptionValue(args, i, "a file name");
            outputs.Reserve(png, arg);
        } else if (arg == "--data") {
            data = OptionValue(args, i, "a file name or -");
            outputs.Reserve(data, arg);
        } else if (arg == "--labels") {
            labels = OptionValue(args, i, "a file name or -");
            outputs.Reserve(labels, arg);
        } else if (arg == "--ticks") {
            ticks = TicksValue(args, i);
        } else if (arg.starts_with("--") || !input.empty()) {
            throw CliError("unexpected argument \"" + arg + "\"");
        } else {
            input = arg;
        }
    }

    if (!input.empty()) LoadInput(input);
    steps.Apply();
    if (ticks > 0) RunGeneratorTicks(ticks);

    const auto painter = MakeLabelPainter();
    CliView view(kCanvasWidth, kCanvasHeight, painter.get());
    const CurrentPlotView current(view);
    instrument.firstDrawDone = 1;
    RedrawView(&view);

    if (!png.empty()) outputs.Add(png, EncodePng(view.canvas()));
    if (!data.empty()) outputs.Add(data, CurveDataText(instrument));
    if (!labels.empty()) outputs.Add(labels, LabelsOf(view.canvas()));
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
