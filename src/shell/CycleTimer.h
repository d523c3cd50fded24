#pragma once

namespace kelvane {

// The one periodic timer that drives recording, the signal generator and
// cyclic net fetching. Arming it again replaces its period; any stop kills it
// for every activity.
void StartCycleTimer(int periodMs);
void StopCycleTimer();

// One tick: the recording step, the generator step and the net-fetch step,
// in that order, each only while its running flag is on.
void CycleTick();

}  // namespace kelvane
