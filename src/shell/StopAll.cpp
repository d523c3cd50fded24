/*
 * Stops the first running activity in table order: it checks each activity's flag in the
 * instrument state and calls that activity's stop routine.
 */
#include "shell/StopAll.h"

#include "core/CycleTimer.h"
#include "core/InstrumentState.h"
#include "sources/CaptureEngine.h"
#include "sources/Generator.h"
#include "sources/Playback.h"

namespace kelvane {

namespace {

// Stops the cycle timer and clears the given running flag through a pointer to member.
void StopTimed(int InstrumentState::*flag) {
    StopCycleTimer();
    instrument.*flag = 0;
}

struct Activity {
    int InstrumentState::*flag;
    void (*stop)();
};

// In the order "Stop All" looks at them.
const Activity kActivities[] = {
    {&InstrumentState::playingActive, StopLoopedPlayback},
    {&InstrumentState::generatorActive, StopGenerator},
    {&InstrumentState::recordingActive,
     [] {
         StopTimed(&InstrumentState::recordingActive);
         captureEngine().StopCapture();
     }},
    {&InstrumentState::netFetchActive, [] { StopTimed(&InstrumentState::netFetchActive); }},
};

}  // namespace

void StopAllCommand() {
    for (const Activity& activity : kActivities) {
        // Only the value 1 counts as running; the flag is compared to 1, not tested for non-zero.
        if (instrument.*activity.flag == 1) {
            activity.stop();
            return;
        }
    }
}

}  // namespace kelvane
