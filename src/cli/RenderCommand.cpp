#include <QBuffer>

#include "cli/CliError.h"
#include "cli/OutputFiles.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "platform/render/CanvasImage.h"
#include "platform/render/QtLabelPainter.h"
#include "shell/CurveData.h"
#include "shell/InstrumentState.h"
#include "shell/RedrawView.h"

namespace kelvane::cli {

namespace {

constexpr int kCanvasWidth = 1024;
constexpr int kCanvasHeight = 720;

QByteArray PngOf(const PlotCanvas& canvas) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CanvasImage(canvas).save(&buffer, "PNG");
    return bytes;
}

QByteArray LabelsOf(const PlotCanvas& canvas) {
    QByteArray text;
    for (const PlotLabel& label : canvas.labels) {
        text += QByteArray::number(label.x) + '\t' + QByteArray::number(label.y) + '\t' +
                QByteArray::number(label.align) + '\t' + QByteArray::fromStdString(label.text) +
                '\n';
    }
    return text;
}

}  // namespace

int RunRender(const Arguments& args) {
    std::string input;
    std::string png;
    std::string data;
    std::string labels;
    int ticks = 0;
    StateSteps steps;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (steps.Take(args, i)) continue;
        if (arg == "--png") {
            png = OptionValue(args, i, "a file name");
        } else if (arg == "--data") {
            data = OptionValue(args, i, "a file name or -");
        } else if (arg == "--labels") {
            labels = OptionValue(args, i, "a file name or -");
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

    QtLabelPainter painter;
    OffscreenView view(kCanvasWidth, kCanvasHeight, &painter);
    instrument.plotView = &view;
    instrument.firstDrawDone = 1;
    RedrawView(&view);

    OutputFiles outputs;
    if (!png.empty()) outputs.Add(QString::fromStdString(png), PngOf(view.canvas()));
    if (!data.empty()) {
        outputs.Add(QString::fromStdString(data),
                    QByteArray::fromStdString(CurveDataText(instrument)));
    }
    if (!labels.empty()) outputs.Add(QString::fromStdString(labels), LabelsOf(view.canvas()));
    outputs.WriteAll();
    instrument.plotView = nullptr;
    return 0;
}

}  // namespace kelvane::cli
