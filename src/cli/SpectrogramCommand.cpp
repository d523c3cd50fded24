#include <unistd.h>

#include <cstdio>
#include <variant>

#include "cli/CliError.h"
#include "cli/OutputFiles.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "core/InstrumentState.h"
#include "core/PlotCanvas.h"
#include "measurement/FileSpectrogram.h"
#include "render/FontPainter.h"
#include "render/PngFile.h"

namespace kelvane::cli {

// Pictures the whole of a sound file (or a stretch of it) as a spectrogram,
// read a block at a time, with the analyser's settings after the --set
// steps; on a terminal the share done shows on standard error.
int RunSpectrogram(const CommandLine& line) {
    OutputFiles outputs;
    StateSteps(line).Apply(&outputs);
    FileSpectrogramRequest request;
    request.path = line.operand(0);
    request.width = line.Whole("--width").value_or(request.width);
    request.height = line.Whole("--height").value_or(request.height);
    request.start = line.Number("--start").value_or(0);
    request.seconds = line.Number("--seconds").value_or(0);
    request.settings = CurrentAnalyserSettings();
    request.channelView = instrument.channelView;

    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    int shown = -1;
    auto result = ComputeFileSpectrogram(request, [&](double done) {
        const int percent = static_cast<int>(done * 100);
        if (terminal && percent != shown) {
            std::fprintf(stderr, "\rkelvane-cli spectrogram: %3d%%", percent);
            shown = percent;
        }
        return true;
    });
    if (terminal) std::fprintf(stderr, "\r%40s\r", "");
    if (const auto* why = std::get_if<std::string>(&result)) throw CliError(*why);
    const FileSpectrogram& spectrogram = std::get<FileSpectrogram>(result);

    FontPainter painter;
    PlotCanvas canvas(FileSpectrogramCanvasWidth(spectrogram),
                      FileSpectrogramCanvasHeight(spectrogram), &painter);
    canvas.Reset(0xFFFFFF);
    DrawFileSpectrogram(canvas, spectrogram);
    outputs.Add(*line.Text("--png"), EncodePng(canvas));
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
