/*
 * Routes timer ticks and sound-device wake-ups to the recording, generator and net-fetch steps.
 * CycleTick walks kTickSteps in order, runs each step whose flag is 1, then publishes a share
 * snapshot. SoundTick runs only the recording step and publishes only when a frame was taken;
 * otherwise it may redraw a live view. LiveViewTick keeps the input end it last drew, so unchanged
 * input is not redrawn.
 */
#include "shell/TickSteps.h"

#include "core/InstrumentState.h"
#include "measurement/InstrumentMeasurements.h"
#include "network/ShareServer.h"
#include "shell/DisplayRegistry.h"
#include "shell/FrameTiming.h"
#include "shell/NetCommands.h"
#include "shell/RedrawView.h"
#include "sources/CaptureEngine.h"
#include "sources/Generator.h"
#include "sources/GeneratorStream.h"
#include "sources/Playback.h"
#include "sources/Recording.h"
#include "spectral/SpectrumHistory.h"

namespace kelvane {

namespace {

struct TickStep {
    int InstrumentState::*flag;
    void (*run)();
};

const TickStep kTickSteps[] = {
    {&InstrumentState::recordingActive, RecordingTick},
    {&InstrumentState::generatorActive, GeneratorTick},
    {&InstrumentState::netFetchActive, FetchNetTick},
};

}  // namespace

void RecordingTick() {
    if (TakeRecordedFrame()) {
        PushSpectrumHistory();
        // The first frame after starting is taken but not drawn; drawing starts with the second.
        if (instrument.recordTickCount > 1) RedrawView(instrument.plotView);
        NoteFrameTaken();
        // Single mode hands over to RecordingCommand once the second frame is in.
        if (instrument.recordSingle == 1 && instrument.recordTickCount == 2) RecordingCommand();
    }
    // This is checked even when no frame was pending, so a lost device is noticed on any wake-up.
    if (instrument.recordingActive == 1 && captureEngine().deviceLost()) StopRecordingAfterLoss();
}

void GeneratorTick() {
    GenerateSelectedChannels();
    PushSpectrumHistory();
    AdvanceGeneratorPhases();
    RedrawView(instrument.plotView);
    if (instrument.generatorSingle == 1) SignalGeneratorCommand();
}

namespace {

bool LiveViewShown() {
    const DisplayEntry* display = DisplayOfMode(instrument.displayMode);
    return display != nullptr && display->group == DisplayGroup::Analysers;
}

// A live view follows the newest input between frames (or ticks).
void LiveViewTick() {
    // SoundTick and LiveTick share this value, so either one skips a redraw the other already made
    // for the same input end.
    static std::uint64_t drawnEnd = 0;
    if (!LiveViewShown() || !LiveInputRuns()) return;
    const std::uint64_t end = LiveInputEnd();
    if (end == drawnEnd) return;
    drawnEnd = end;
    RedrawView(instrument.plotView);
    NoteLiveViewRedraw();
}

}  // namespace

void SoundTick() {
    if (instrument.recordingActive == 1) {
        const int framesBefore = instrument.recordTickCount;
        RecordingTick();
        // Only a frame taken changes the signal the share server sends.
        if (instrument.recordTickCount != framesBefore) {
            PublishShareSnapshot();
        } else {
            LiveViewTick();
        }
    }
    StopPlaybackAfterLoss();
}

void LiveTick() {
    if (instrument.generatorActive != 1 || !LiveViewShown()) return;
    if (generatorStream().CatchUp()) LiveViewTick();
}

void CycleTick() {
    for (const TickStep& step : kTickSteps) {
        if (instrument.*step.flag == 1) step.run();
    }
    PublishShareSnapshot();
}

}  // namespace kelvane
