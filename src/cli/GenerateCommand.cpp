#include "cli/OutputFiles.h"
#include "cli/SignalInput.h"
#include "cli/SignalWave.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "core/InstrumentState.h"

namespace kelvane::cli {

// Writes the signal the generator makes after N ticks: channel 1 or channel 2
// as a mono file, both as a stereo file, as the generator's source says.
int RunGenerate(const CommandLine& line) {
    OutputFiles outputs;
    StateSteps(line).Apply(&outputs);
    RunGeneratorTicks(line.Whole("--ticks").value_or(1));
    const WaveChannels which = instrument.generatorSource == 1   ? WaveChannels::Second
                               : instrument.generatorSource == 2 ? WaveChannels::Both
                                                                 : WaveChannels::First;
    outputs.Add(line.operand(0),
                ChannelWaveBytes(which, instrument.sampleCount, instrument.sampleRate));
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
