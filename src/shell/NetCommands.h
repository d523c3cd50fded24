#pragma once

namespace kelvane {

// "Get Net Data": in "Single" mode one fetch, redrawn when complete (a failed
// one shows its reason in the status bar); in "Cycle" mode starts cyclic
// fetching on the cycle timer at netRefreshMs, or stops it.
void GetNetDataCommand();

// The net-fetch step of a timer tick: one fetch, redrawn when complete.
void FetchNetTick();

}  // namespace kelvane
