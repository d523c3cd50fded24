#include <chrono>
#include <thread>

#include "cli/CliError.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "core/NumberText.h"
#include "shell/CommandSet.h"
#include "sources/AudioSystem.h"

namespace kelvane::cli {

namespace {

using Seconds = std::chrono::duration<double>;

void WaitWhilePlaying(Seconds longest) {
    const auto end = std::chrono::steady_clock::now() + longest;
    while (audio().Player().Playing() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace

// Loads FILE.wav as "Read" does and plays it with the "Playing" command: once
// (the default here) until it has been heard, or in a loop (--set playLoop=1)
// for --seconds S. A stereo file plays both channels.
int RunPlay(const Arguments& args) {
    std::string input;
    double seconds = -1.0;
    StateSteps steps;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (steps.Take(args, i)) continue;
        if (arg == "--seconds") {
            const std::string& text = OptionValue(args, i, "a number of seconds");
            const auto value = ParseDouble(text);
            if (!value || *value < 0) {
                throw CliError("--seconds needs a number of 0 or more, not \"" + text + "\"");
            }
            seconds = *value;
        } else if (arg.starts_with("--") || !input.empty()) {
            throw CliError("unexpected argument \"" + arg + "\"");
        } else {
            input = arg;
        }
    }
    if (input.empty()) throw CliError("needs the WAV file to play");

    const int channels = LoadInput(input);
    instrument.playChannels = channels == 2 ? 2 : 1;
    instrument.playLoop = 0;
    steps.Apply();
    const bool loop = instrument.playLoop == 1;
    if (loop && seconds < 0) throw CliError("a looped playback needs --seconds S");

    RunCommand(CmdPlaying);
    if (!audio().Player().Playing()) throw CliError("nothing was played");
    const double length = instrument.sampleRate > 0
                              ? static_cast<double>(instrument.sampleCount) / instrument.sampleRate
                              : 0.0;
    // A single play ends by itself once heard; the allowance covers the
    // device's start and its buffered tail.
    WaitWhilePlaying(Seconds(seconds >= 0 ? seconds : length + 5.0));
    audio().Player().Stop();
    instrument.playingActive = 0;
    return 0;
}

}  // namespace kelvane::cli
