#include "shell/TickSteps.h"

#include "core/InstrumentState.h"
#include "network/ShareServer.h"
#include "shell/NetCommands.h"
#include "shell/RedrawView.h"
#include "sources/Generator.h"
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
    if (!TakeRecordedFrame()) return;
    PushSpectrumHistory();
    if (instrument.recordTickCount > 1) RedrawView(instrument.plotView);
    if (instrument.recordSingle == 1 && instrument.recordTickCount == 2) RecordingCommand();
}

void GeneratorTick() {
    GenerateSelectedChannels();
    PushSpectrumHistory();
    AdvanceGeneratorPhases();
    RedrawView(instrument.plotView);
    if (instrument.generatorSingle == 1) SignalGeneratorCommand();
}

void CapturedFrameTick() {
    if (instrument.recordingActive != 1) return;
    RecordingTick();
    PublishShareSnapshot();
}

void CycleTick() {
    for (const TickStep& step : kTickSteps) {
        if (instrument.*step.flag == 1) step.run();
    }
    PublishShareSnapshot();
}

}  // namespace kelvane
