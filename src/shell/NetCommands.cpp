#include "shell/NetCommands.h"

#include "core/CycleTimer.h"
#include "core/Host.h"
#include "core/InstrumentState.h"
#include "network/NetClient.h"
#include "shell/RedrawView.h"

namespace kelvane {

void FetchNetTick() {
    std::string why;
    if (FetchNetData(&why) == 1) {
        RedrawView(instrument.plotView);
    } else {
        host().ShowStatus("Get Net Data: " + why);
    }
}

void GetNetDataCommand() {
    if (instrument.netFetchActive == 1) {
        StopCycleTimer();
        instrument.netFetchActive = 0;
        return;
    }
    if (instrument.netCycle == 1) {
        instrument.netFetchActive = 1;
        StartCycleTimer(instrument.netRefreshMs);
        return;
    }
    FetchNetTick();
}

}  // namespace kelvane
