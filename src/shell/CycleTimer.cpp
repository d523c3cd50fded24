#include "shell/CycleTimer.h"

#include <algorithm>

#include "shell/Host.h"
#include "shell/InstrumentState.h"
#include "sources/Generator.h"

namespace kelvane {

namespace {

struct TickStep {
    int InstrumentState::*flag;
    void (*run)();  // nullptr until the activity exists
};

const TickStep kTickSteps[] = {
    {&InstrumentState::recordingActive, nullptr},
    {&InstrumentState::generatorActive, GeneratorTick},
    {&InstrumentState::netFetchActive, nullptr},
};

}  // namespace

// A period below 1 ms (typed into a dialog) would have the timer fire as fast
// as it can and starve the window; it runs at 1 ms instead.
void StartCycleTimer(int periodMs) {
    host().StartTimer(std::max(periodMs, 1));
}

void StopCycleTimer() {
    host().StopTimer();
}

void CycleTick() {
    for (const TickStep& step : kTickSteps) {
        if (instrument.*step.flag == 1 && step.run != nullptr) step.run();
    }
}

}  // namespace kelvane
