#include "shell/StopAll.h"

#include "core/CycleTimer.h"
#include "core/InstrumentState.h"

namespace kelvane {

namespace {

// Activities of the cycle timer, in the order "Stop All" looks at them.
int InstrumentState::*const kTimedActivities[] = {
    &InstrumentState::generatorActive,
    &InstrumentState::netFetchActive,
};

}  // namespace

void StopAllCommand() {
    for (int InstrumentState::*flag : kTimedActivities) {
        if (instrument.*flag == 1) {
            StopCycleTimer();
            instrument.*flag = 0;
            return;
        }
    }
}

}  // namespace kelvane
