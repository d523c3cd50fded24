#include <algorithm>
#include <chrono>
#include <span>
#include <thread>

#include "cli/CliError.h"
#include "cli/OutputFiles.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "cli/ViewOutputs.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "shell/CommandSet.h"
#include "shell/TickSteps.h"
#include "sources/CaptureEngine.h"
#include "sources/Recording.h"
#include "sources/WaveFile.h"

namespace kelvane::cli {

namespace {

// Runs the cycle timer as the window would, one tick per period, until
// `frames` frames have been taken or recording has stopped itself (single
// mode). Throws when the input delivers nothing for several frames' time.
void RunRecordingTicks(int frames) {
    const auto period = std::chrono::milliseconds(RecordingPeriodMs());
    const auto deadline = std::chrono::steady_clock::now() + period * (frames + 4) +
                          std::chrono::seconds(5);
    while (captureEngine().framesTaken() < frames && instrument.recordingActive == 1) {
        if (std::chrono::steady_clock::now() > deadline) {
            RunCommand(CmdRecording);
            throw CliError("no sound arrived from the input device");
        }
        std::this_thread::sleep_for(period);
        CycleTick();
    }
}

}  // namespace

// Records through the instrument's capture engine and timer steps, writes the
// last frame as a WAV file (mono or stereo as recordChannels says) and draws
// the display of it into the view outputs.
int RunRecord(const Arguments& args) {
    std::string output;
    int frames = 1;
    StateSteps steps;
    OutputFiles outputs;
    ViewOutputs view(outputs);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (steps.Take(args, i) || view.Take(args, i)) continue;
        if (arg == "--frames") {
            frames = ParseCount(OptionValue(args, i, "a number of frames"), "--frames");
            if (frames < 1) throw CliError("--frames needs 1 or more, not " + std::to_string(frames));
        } else if ((arg.starts_with("--") && arg != "-") || !output.empty()) {
            throw CliError("unexpected argument \"" + arg + "\"");
        } else {
            output = arg;
            outputs.Reserve(output, "OUT.wav");
        }
    }
    if (output.empty()) throw CliError("needs the name of the WAV file to write");

    steps.Apply();
    RunCommand(CmdRecording);
    if (instrument.recordingActive != 1) throw CliError("recording did not start");
    RunRecordingTicks(frames);
    if (instrument.recordingActive == 1) RunCommand(CmdRecording);

    const auto count = static_cast<std::size_t>(std::clamp(instrument.recordLength, 0, ChannelCapacity));
    const std::span<const std::int16_t> ch1 = std::span(instrument.ch1Samples).first(count);
    const std::span<const std::int16_t> ch2 = std::span(instrument.ch2Samples).first(count);
    outputs.Add(output, instrument.recordChannels == 2
                            ? StereoWaveBytes(instrument.recordSampleRate, ch1, ch2)
                            : MonoWaveBytes(instrument.recordSampleRate, ch1));
    view.DrawAndAdd();
    outputs.WriteAll();
    return 0;
}

}  // namespace kelvane::cli
