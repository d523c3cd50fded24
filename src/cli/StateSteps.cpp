#include "cli/StateSteps.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>

#include "cli/CliError.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "core/NumberText.h"
#include "core/StateFields.h"
#include "shell/CommandSet.h"
#include "shell/DisplayRegistry.h"
#include "shell/TickSteps.h"
#include "sources/SignalFile.h"
#include "sources/WaveFile.h"

namespace kelvane::cli {

const std::string& OptionValue(const Arguments& args, std::size_t& i, const char* what) {
    if (i + 1 >= args.size()) throw CliError(args[i] + " needs " + what);
    return args[++i];
}

int ParseDisplayMode(const std::string& text) {
    if (const DisplayEntry* display = DisplayNamed(text)) return display->mode;
    const auto mode = ParseInt(text);
    if (!mode || DisplayOfMode(*mode) == nullptr) {
        throw CliError("unknown display \"" + text + "\" (a number 0.." +
                       std::to_string(DisplayModeCount - 1) +
                       " or a name such as waveform; see --help)");
    }
    return *mode;
}

bool StateSteps::Take(const Arguments& args, std::size_t& i) {
    const std::string& option = args[i];
    if (option == "--display") {
        const int mode = ParseDisplayMode(OptionValue(args, i, "a display"));
        steps_.push_back([mode] { instrument.displayMode = mode; });
        return true;
    }
    if (option == "--set") {
        const std::string& assignment = OptionValue(args, i, "NAME=VALUE");
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos) {
            throw CliError("--set needs NAME=VALUE, not \"" + assignment + "\"");
        }
        const std::string name = assignment.substr(0, equals);
        const std::string value = assignment.substr(equals + 1);
        const StateField* field = FindStateField(name);
        if (field == nullptr) throw CliError("unknown field \"" + name + "\"");
        if (auto error = CheckStateField(*field, value)) throw CliError(*error);
        steps_.push_back([field, value] { WriteStateField(instrument, *field, value); });
        return true;
    }
    if (option == "--command") {
        const int id = ParseCount(OptionValue(args, i, "a command number"), "--command");
        if (!IsCommand(id)) throw CliError("unknown command " + std::to_string(id));
        steps_.push_back([id] { RunCommand(id); });
        return true;
    }
    return false;
}

void StateSteps::Apply() const {
    for (const auto& step : steps_)
        step();
}

void RunGeneratorTicks(int ticks) {
    if (instrument.generatorActive == 0) RunCommand(CmdSignalGenerator);
    if (instrument.generatorActive == 0) {
        throw CliError("the generator cannot start while recording (recordingActive=1)");
    }
    for (int i = 0; i < ticks; ++i)
        CycleTick();
}

int TicksValue(const Arguments& args, std::size_t& i) {
    const int ticks = ParseCount(OptionValue(args, i, "a number of ticks"), "--ticks");
    if (ticks < 0) throw CliError("--ticks needs 0 or more, not " + std::to_string(ticks));
    return ticks;
}

int LoadInput(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw CliError("cannot open \"" + path + "\": no such file");
    }
    int channels = 0;
    if (const auto refusal = ReadSignalFile(path, channels)) {
        throw CliError("cannot read \"" + path + "\": " + *refusal);
    }
    return channels;
}

double SecondsValue(const Arguments& args, std::size_t& i) {
    const std::string& option = args[i];
    const std::string& text = OptionValue(args, i, "a number of seconds");
    const std::optional<double> seconds = ParseDouble(text);
    if (!seconds || *seconds <= 0) {
        throw CliError(option + " needs a number of seconds above 0, not \"" + text + "\"");
    }
    return *seconds;
}

std::string ChannelWaveBytes(WaveChannels which, int frames, int rate) {
    const auto count = static_cast<std::size_t>(std::clamp(frames, 0, ChannelCapacity));
    const std::span<const std::int16_t> ch1 = std::span(instrument.ch1Samples).first(count);
    const std::span<const std::int16_t> ch2 = std::span(instrument.ch2Samples).first(count);
    switch (which) {
        case WaveChannels::First:
            return MonoWaveBytes(rate, ch1);
        case WaveChannels::Second:
            return MonoWaveBytes(rate, ch2);
        case WaveChannels::Both:
            break;
    }
    return StereoWaveBytes(rate, ch1, ch2);
}

std::string SignalWaveBytes() {
    return ChannelWaveBytes(WaveChannels::Both, instrument.sampleCount, instrument.sampleRate);
}

}  // namespace kelvane::cli
