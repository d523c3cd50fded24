// Fuzzes the parameter dialogs' rules: the input is a sequence of dialogs
// "Set" with typed texts and radio and list choices (as the dialogs offer
// them), through the same rules as the windows. The number readers must
// keep their promises on every text; then the filter and wavelet dialogs'
// plots and a display (picked by the first byte) are drawn.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "InputReader.h"
#include "analysis/FilterDesign.h"
#include "analysis/OctaveParameters.h"
#include "analysis/WaveletParameters.h"
#include "core/DialogText.h"
#include "core/InstrumentState.h"
#include "core/PlotView.h"
#include "measurement/AnalyserParameters.h"
#include "measurement/MeasurementParameters.h"
#include "network/NetParameters.h"
#include "render/FontPainter.h"
#include "shell/DisplayRegistry.h"
#include "shell/RedrawView.h"
#include "sources/GeneratorParameters.h"
#include "sources/RecordingParameters.h"
#include "sources/SaveParameters.h"
#include "spectral/LevelAndBandParameters.h"

namespace {

using namespace kelvane;

// Longer than the 79 characters a field holds, to reach the cut.
constexpr std::size_t kTyped = 100;

// A radio group of `count` buttons: one of them, or none (-1).
int Radio(fuzz::InputReader& in, int count) {
    return in.Pick(count + 1) - 1;
}

// The promises of the number readers, checked on one typed text.
void CheckReaders(const std::string& typed) {
    if (!std::isfinite(ReadDialogDouble(typed))) __builtin_trap();
    const int length = RoundDialogLength(ReadDialogInt(typed));
    if (length > 0 && length != 200000 && (length % 1024 != 0 || length > 204800)) __builtin_trap();
    const SaveStretch stretch = ClampSaveStretch(typed, typed);
    if (stretch.start < 0 || stretch.count < 0 ||
        stretch.start + static_cast<long long>(stretch.count) > ChannelCapacity)
        __builtin_trap();
}

void SetOneDialog(fuzz::InputReader& in) {
    switch (in.Pick(11)) {
        case 0: {
            GeneratorFields f = OpenGeneratorFields();
            f.work = Radio(in, 2);
            f.source = Radio(in, 3);
            f.sampleRate = in.Text(kTyped);
            f.length = in.Text(kTyped);
            f.refreshMs = in.Text(kTyped);
            for (int channel = 0; channel < 2; ++channel) {
                f.type[channel] = in.Pick(8) - 1;
                for (std::string& par : f.par[channel])
                    par = in.Text(kTyped);
            }
            SetGeneratorFields(f);
            break;
        }
        case 1: {
            RecordingFields f = OpenRecordingFields();
            f.source = Radio(in, 2);
            f.work = Radio(in, 2);
            f.sampleRate = in.Text(kTyped);
            f.length = in.Text(kTyped);
            SetRecordingFields(f);
            break;
        }
        case 2: {
            PlayingFields f = OpenPlayingFields();
            f.source = Radio(in, 2);
            f.work = Radio(in, 2);
            SetPlayingFields(f);
            break;
        }
        case 3: {
            SpectrumFields f = OpenSpectrumFields();
            f.mode = Radio(in, 2);
            f.dbLimit = in.Text(kTyped);
            SetSpectrumFields(f);
            break;
        }
        case 4:
            SetZoomFields({in.Text(kTyped), in.Text(kTyped)});
            break;
        case 5:
            ComputeFilterFields({in.Text(kTyped), in.Text(kTyped), in.Text(kTyped)});
            break;
        case 6:
            SetWaveletFields({in.Pick(3), in.Pick(18)});
            break;
        case 7: {
            OctaveFields f = OpenOctaveFields();
            f.weighting = Radio(in, 4);
            f.window = Radio(in, 4);
            f.mode = Radio(in, 2);
            f.dbLimit = in.Text(kTyped);
            SetOctaveFields(f);
            break;
        }
        case 8: {
            // The address is only stored: nothing connects here.
            NetFields f = OpenNetFields();
            f.address = in.Text(kTyped);
            f.refreshMs = in.Text(kTyped);
            f.type = Radio(in, 2);
            SetNetFields(f);
            break;
        }
        case 9:
            SetMeasurementFields({in.Text(kTyped), in.Text(kTyped)});
            break;
        default: {
            // No calibration file: a fuzzer reads no file named by its input.
            AnalyserFields f = OpenAnalyserFields();
            f.window = in.Pick(5);
            f.averaging = in.Pick(3);
            f.averages = in.Text(kTyped);
            f.peakHold = in.Pick(2) == 1;
            f.scale = in.Pick(2);
            f.logFrequency = in.Pick(2) == 1;
            f.topDb = in.Text(kTyped);
            f.rangeDb = in.Text(kTyped);
            f.calibrationOffset = in.Text(kTyped);
            SetAnalyserFields(f);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InstrumentState defaults;
    static FontPainter painter;
    static OffscreenView view(CanvasWidth, CanvasHeight, &painter);
    static PlotCanvas dialogPlot(320, 160);
    instrument = defaults;
    view.Memory() = DisplayMemory{};

    fuzz::InputReader in(data, size);
    const std::span<const DisplayEntry> displays = Displays();
    const DisplayEntry& display = displays[in.Pick(static_cast<int>(displays.size()))];
    for (int step = 0; step < 16 && !in.done(); ++step) {
        CheckReaders(in.Text(kTyped));
        SetOneDialog(in);
    }
    DrawFilterResponsePlot(dialogPlot);
    DrawWaveletPreviewPlot(dialogPlot);
    const CurrentPlotView current(view);
    instrument.displayMode = display.mode;
    RedrawView(&view);
    return 0;
}
