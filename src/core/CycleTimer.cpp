/*
 * Forwards the cycle timer to the current host, and raises any period below 1 ms, zero and
 * negative ones included, to 1 ms.
 */
#include "core/CycleTimer.h"

#include <algorithm>

#include "core/Host.h"

namespace kelvane {

void StartCycleTimer(int periodMs) {
    host().StartTimer(std::max(periodMs, 1));
}

void StopCycleTimer() {
    host().StopTimer();
}

}  // namespace kelvane
