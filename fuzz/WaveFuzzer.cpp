// Fuzzes reading a sound file as "Read" does: the input is held in a file
// and read through its path (the instrument's WAV reader, or libsndfile for
// anything else), then a display draws what the header and samples gave.
// The input's size picks the display, so every input replays the same way.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "MemoryFile.h"
#include "core/InstrumentState.h"
#include "core/PlotView.h"
#include "render/FontPainter.h"
#include "shell/DisplayRegistry.h"
#include "shell/RedrawView.h"
#include "sources/SignalFile.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InstrumentState defaults;
    static FontPainter painter;
    static OffscreenView view(CanvasWidth, CanvasHeight, &painter);
    static fuzz::MemoryFile file;
    const std::string& path = file.Hold(data, size);

    instrument = defaults;
    view.Memory() = DisplayMemory{};
    SignalFileFacts facts;
    if (ReadSignalFile(path, facts)) return 0;  // refused: the signal is unchanged
    const CurrentPlotView current(view);
    const std::span<const DisplayEntry> displays = Displays();
    instrument.displayMode = displays[size % displays.size()].mode;
    RedrawView(&view);
    return 0;
}
