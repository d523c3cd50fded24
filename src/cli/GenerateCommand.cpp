#include <algorithm>
#include <span>

#include "cli/CliError.h"
#include "cli/OutputFiles.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "core/InstrumentState.h"
#include "sources/WaveFile.h"

namespace kelvane::cli {

// Writes the signal the generator makes after N ticks: channel 1 or channel 2
// as a mono file, both as a stereo file, as the generator's source says.
int RunGenerate(const Arguments& args) {
    std::string output;
    int ticks = 1;
    StateSteps steps;
    OutputFiles outputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (steps.Take(args, i)) continue;
        if (arg == "--ticks") {
            ticks = TicksValue(args, i);
        } else if ((arg.starts_with("--") && arg != "-") || !output.empty()) {
            throw CliError("unexpected argument \"" + arg + "\"");
        } else {
            output = arg;
            outputs.Reserve(output, "OUT.wav");
        }
    }
    if (output.empty()) throw CliError("needs the name of the WAV file to write");

    steps.Apply();
    RunGeneratorTicks(ticks);
    const auto count = static_cast<std::size_t>(std::clamp(instrument.sampleCount, 0, ChannelCapacity));
    const std::span<const std::int16_t> ch1 = std::span(instrument.ch1Samples).first(count);
    const std::span<const std::int16_t> ch2 = std::span(instrument.ch2Samples).first(count);
    const int rate = instrument.sampleRate;
    switch (instrument.generatorSource) {
        case 1:
            outputs.Add(output, MonoWaveBytes(rate, ch2));
            break;
        case 2:
            outputs.Add(output, StereoWaveBytes(rate, ch1, ch2));
            break;
        default:
            outputs.Add(output, MonoWaveBytes(rate, ch1));
            break;
    }
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
