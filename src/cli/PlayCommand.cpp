#include <chrono>
#include <optional>
#include <thread>

#include "cli/CliError.h"
#include "cli/SignalInput.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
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
int RunPlay(const CommandLine& line) {
    const std::optional<double> seconds = line.Number("--seconds");
    const int channels = LoadInput(line.operand(0));
    instrument.playChannels = channels == 2 ? 2 : 1;
    instrument.playLoop = 0;
    StateSteps(line).Apply();
    const bool loop = instrument.playLoop == 1;
    if (loop && !seconds) throw CliError("a looped playback needs --seconds S");

    RunCommand(CmdPlaying);
    if (!audio().Player().Playing()) throw CliError("nothing was played");
    const double length = instrument.sampleRate > 0
                              ? static_cast<double>(instrument.sampleCount) / instrument.sampleRate
                              : 0.0;
    // A single play ends by itself once heard; the allowance covers the
    // device's start and its buffered tail.
    WaitWhilePlaying(Seconds(seconds.value_or(length + 5.0)));
    const std::string lost = audio().Player().TakeLoss();
    audio().Player().Stop();
    instrument.playingActive = 0;
    if (!lost.empty()) throw RunError("Playing stopped: " + lost);
    return 0;
}

}  // namespace kelvane::cli
