#pragma once

namespace kelvane {

// The one periodic timer that drives recording, the signal generator and
// cyclic net fetching, reached through the host. Arming it again replaces its
// period; any stop kills it for every activity. A period below 1 ms (typed
// into a dialog) runs at 1 ms, so the timer can never starve the window.
void StartCycleTimer(int periodMs);
void StopCycleTimer();

}  // namespace kelvane
