#include "shell/CycleTimer.h"

#include "shell/Host.h"
#include "shell/InstrumentState.h"

namespace kelvane {

namespace {

struct TickStep {
    int InstrumentState::*flag;
    void (*run)();  // nullptr until the activity exists
};

const TickStep kTickSteps[] = {
    {&InstrumentState::recordingActive, nullptr},
    {&InstrumentState::generatorActive, nullptr},
    {&InstrumentState::netFetchActive, nullptr},
};

}  // namespace

void StartCycleTimer(int periodMs) { host().StartTimer(periodMs); }

void StopCycleTimer() { host().StopTimer(); }

void CycleTick() {
    for (const TickStep& step : kTickSteps) {
        if (instrument.*step.flag == 1 && step.run != nullptr) step.run();
    }
}

}  // namespace kelvane
