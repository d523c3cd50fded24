// Fuzzes the instrument state: decodes a sequence of field settings, command
// numbers and timer ticks, applies them through the same code as kelvane-cli's
// --set and --command, then redraws every display.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "core/PlotView.h"
#include "core/StateFields.h"
#include "shell/CommandSet.h"
#include "shell/DisplayRegistry.h"
#include "shell/RedrawView.h"
#include "shell/TickSteps.h"

namespace {

using namespace kelvane;

// Reads the input front to back; past its end every read gives zeros.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    template <typename T>
    T Take() {
        T value{};
        const std::size_t n = std::min(sizeof value, size_ - std::min(at_, size_));
        if (n > 0) std::memcpy(&value, data_ + at_, n);
        at_ += sizeof value;
        return value;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Every number the command set knows.
std::vector<int> KnownCommands() {
    std::vector<int> ids;
    for (int id = CmdRecording; id <= CmdHelp; ++id) {
        if (IsCommand(id)) ids.push_back(id);
    }
    return ids;
}

// The text a --set of this field would carry for the raw value read.
std::string ValueText(FieldKind kind, Reader& in) {
    switch (kind) {
        case FieldKind::Int:
            return std::to_string(in.Take<std::int32_t>());
        case FieldKind::Double: {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", in.Take<double>());
            return text;
        }
        case FieldKind::Text: {
            std::string text(in.Take<std::uint8_t>() % 100, ' ');
            for (char& c : text)
                c = static_cast<char>(in.Take<std::uint8_t>());
            return text;
        }
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InstrumentState defaults;
    static const std::vector<int> commands = KnownCommands();
    static OffscreenView view(1024, 720);
    instrument = defaults;
    const CurrentPlotView current(view);
    const auto fields = StateFields();

    Reader in(data, size);
    for (int step = 0; step < 64 && !in.done(); ++step) {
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
    for (const DisplayEntry& display : Displays()) {
        instrument.displayMode = display.mode;
        RedrawView(&view);
    }
    return 0;
}
