#include "cli/CliError.h"
#include "cli/OutputFiles.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "core/InstrumentState.h"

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
    const WaveChannels which = instrument.generatorSource == 1   ? WaveChannels::Second
                               : instrument.generatorSource == 2 ? WaveChannels::Both
                                                                 : WaveChannels::First;
    outputs.Add(output, ChannelWaveBytes(which, instrument.sampleCount, instrument.sampleRate));
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
