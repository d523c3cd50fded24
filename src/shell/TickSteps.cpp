#include "shell/TickSteps.h"

#include "core/InstrumentState.h"
#include "network/ShareServer.h"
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

void SoundTick() {
    if (instrument.recordingActive == 1) RecordingTick();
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
