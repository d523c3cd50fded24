#include <algorithm>
#include <chrono>
#include <cstdio>

#include "cli/CliError.h"
#include "cli/OutputFiles.h"
#include "cli/SignalWave.h"
#include "cli/StateSteps.h"
#include "cli/Subcommands.h"
#include "cli/ViewOutputs.h"
#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "shell/CommandSet.h"
#include "shell/FrameTiming.h"
#include "shell/TickSteps.h"
#include "sources/CaptureEngine.h"
#include "sources/Recording.h"

namespace kelvane::cli {

namespace {

using Clock = std::chrono::steady_clock;

// Runs recording as the window does until `frames` frames have been taken or
// recording has stopped itself (single mode): each frame is taken and drawn
// the moment the capture thread stages it, and the cycle timer ticks at its
// period in between. Throws when the input delivers nothing for several
// frames' time.
void RunRecordingTicks(int frames) {
    const auto period = std::chrono::milliseconds(RecordingPeriodMs());
    const auto deadline = Clock::now() + period * (frames + 4) + std::chrono::seconds(5);
    auto nextTick = Clock::now() + period;
    while (captureEngine().framesTaken() < frames && instrument.recordingActive == 1) {
        if (Clock::now() > deadline) {
            RunCommand(CmdRecording);
            throw CliError("no sound arrived from the input device");
        }
        // New input between frames wakes the window at the live views' rate.
        const auto live = Clock::now() + CaptureEngine::kLiveWakePeriod;
        if (captureEngine().WaitForFrame(std::min(nextTick, live)) || Clock::now() < nextTick) {
            SoundTick();
        } else {
            CycleTick();
            nextTick += period;
        }
    }
}

}  // namespace

// Records through the instrument's capture engine and timer steps, writes the
// last frame as a WAV file (mono or stereo as recordChannels says) and draws
// the display of it into the view outputs.
int RunRecord(const CommandLine& line) {
    OutputFiles outputs;
    ViewOutputs view(outputs, line);
    StateSteps(line).Apply(&outputs);
    view.Show();  // each tick redraws the display, as in the window
    const auto started = Clock::now();
    if (line.Has("--timing")) KeepFrameTiming();
    RunCommand(CmdRecording);
    if (instrument.recordingActive != 1) throw CliError("recording did not start");
    const int frames = line.Whole("--frames").value_or(1);
    RunRecordingTicks(frames);
    if (instrument.recordingActive == 1) RunCommand(CmdRecording);
    // "--timing": the frames, their delay from completion to the display and
    // the CPU used, on standard error.
    if (const std::string timing = FrameTimingReport(started); !timing.empty())
        std::fprintf(stderr, "kelvane-cli record: %s\n", timing.c_str());
    // A device that went away has been reported; what was recorded is kept.
    const bool lost = captureEngine().deviceLost();
    const int taken = captureEngine().framesTaken();
    if (lost && taken == 0)
        throw RunError("the input device went away before a frame was complete");

    outputs.Add(
        line.operand(0),
        ChannelWaveBytes(instrument.recordChannels == 2 ? WaveChannels::Both : WaveChannels::First,
                         instrument.recordLength, instrument.recordSampleRate));
    view.DrawAndAdd();
    outputs.WriteAll();
    if (lost) {
        throw RunError("recording stopped after " + std::to_string(taken) + " of " +
                       std::to_string(frames) + " frames; the last is written");
    }
    return 0;
}

}  // namespace kelvane::cli
