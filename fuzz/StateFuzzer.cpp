// Fuzzes the instrument state: the first byte picks a display; the rest is a
// sequence of field settings, command numbers and timer ticks, applied
// through the same code as kelvane-cli's --set and --command. The display is
// then drawn with its labels and written as kelvane-cli writes it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "InputReader.h"
#include "core/CommandIds.h"
#include "core/CurveData.h"
#include "core/InstrumentState.h"
#include "core/PlotView.h"
#include "core/Readout.h"
#include "core/StateFields.h"
#include "render/FontPainter.h"
#include "render/PngFile.h"
#include "shell/CommandSet.h"
#include "shell/DisplayRegistry.h"
#include "shell/RedrawView.h"
#include "shell/TickSteps.h"

namespace {

using namespace kelvane;

// Every number the command set knows but those that reach outside the
// process: a fuzzer opens no socket and connects nowhere.
std::vector<int> KnownCommands() {
    std::vector<int> ids;
    for (int id = CmdRecording; id <= CmdHelp; ++id) {
        if (IsCommand(id) && id != CmdNetShare && id != CmdGetNetData) ids.push_back(id);
    }
    return ids;
}

// The fields but the one that starts fetching from the share address.
std::vector<StateField> WritableFields() {
    std::vector<StateField> fields;
    for (const StateField& field : StateFields()) {
        if (std::string_view(field.name) != "netFetchActive") fields.push_back(field);
    }
    return fields;
}

// The text a --set of this field would carry for the raw value read.
std::string ValueText(FieldKind kind, fuzz::InputReader& in) {
    switch (kind) {
        case FieldKind::Int:
            return std::to_string(in.Take<std::int32_t>());
        case FieldKind::Double: {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", in.Take<double>());
            return text;
        }
        case FieldKind::Text:
            return in.Text(99);
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InstrumentState defaults;
    static const std::vector<int> commands = KnownCommands();
    static const std::vector<StateField> fields = WritableFields();
    static FontPainter painter;
    static OffscreenView view(CanvasWidth, CanvasHeight, &painter);
    instrument = defaults;
    view.Memory() = DisplayMemory{};
    const CurrentPlotView current(view);

    fuzz::InputReader in(data, size);
    const std::span<const DisplayEntry> displays = Displays();
    const DisplayEntry& display = displays[in.Take<std::uint8_t>() % displays.size()];
    for (int step = 0; step < 32 && !in.done(); ++step) {
        switch (in.Take<std::uint8_t>() % 3) {
            case 0: {
                const StateField& field = fields[in.Take<std::uint8_t>() % fields.size()];
                // A refused text (not finite, too long) leaves the field as it was.
                WriteStateField(instrument, field, ValueText(field.kind, in));
                break;
            }
            case 1:
                RunCommand(commands[in.Take<std::uint8_t>() % commands.size()]);
                break;
            default:
                CycleTick();
                break;
        }
    }
    // The chosen display as the CLI writes it: the picture with its labels,
    // the data copy, the axes.
    instrument.displayMode = display.mode;
    RedrawView(&view);
    if (EncodePng(view.canvas()).compare(0, 4, "\x89PNG") != 0) __builtin_trap();
    DataCopyText(view.canvas(), instrument);
    AxesText(view.canvas());
    return 0;
}
