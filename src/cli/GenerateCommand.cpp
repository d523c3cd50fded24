#include <algorithm>

#include "cli/CliError.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "shell/InstrumentState.h"
#include "sources/WaveFile.h"

namespace kelvane::cli {

// Writes the signal the generator makes after N ticks: channel 1 or channel 2
// as a mono file, both as a stereo file, as the generator's source says.
int RunGenerate(const Arguments& args) {
    std::string output;
    int ticks = 1;
    StateSteps steps;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (steps.Take(args, i)) continue;
        if (arg == "--ticks") {
            ticks = TicksValue(args, i);
        } else if (arg.starts_with("--") || !output.empty()) {
            throw CliError("unexpected argument \"" + arg + "\"");
        } else {
            output = arg;
        }
    }
    if (output.empty()) throw CliError("needs the name of the WAV file to write");

    steps.Apply();
    RunGeneratorTicks(ticks);
    const int count = std::min(std::max(instrument.sampleCount, 0), ChannelCapacity);
    const int rate = instrument.sampleRate;
    int written = -1;
    switch (instrument.generatorSource) {
        case 1:
            written = WriteWaveMono(output, count, rate, instrument.ch2Samples);
            break;
        case 2:
            written =
                WriteWaveStereo(output, count, rate, instrument.ch1Samples, instrument.ch2Samples);
            break;
        default:
            written = WriteWaveMono(output, count, rate, instrument.ch1Samples);
            break;
    }
    if (written != 1) throw CliError("cannot write \"" + output + "\"");
    return 0;
}

}  // namespace kelvane::cli
