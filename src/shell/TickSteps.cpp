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
        if (instrument.recordTickCount > 1) RedrawView(instrument.plotView);
        NoteFrameTaken();
        if (instrument.recordSingle == 1 && instrument.recordTickCount == 2) RecordingCommand();
    }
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

// A live view follows the newest input between frames.
void LiveViewTick() {
    static std::uint64_t drawnEnd = 0;
    const DisplayEntry* display = DisplayOfMode(instrument.displayMode);
    if (display == nullptr || display->group != DisplayGroup::Analysers || !LiveInputRuns()) return;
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
        if (instrument.recordTickCount == framesBefore) LiveViewTick();
    }
    StopPlaybackAfterLoss();
    PublishShareSnapshot();
}

void CycleTick() {
    for (const TickStep& step : kTickSteps) {
        if (instrument.*step.flag == 1) step.run();
    }
    PublishShareSnapshot();
}

}  // namespace kelvane
