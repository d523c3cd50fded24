#pragma once

namespace kelvane {

// "Get Net Data": in "Single" mode one fetch; in "Cycle" mode starts cyclic
// fetching on the cycle timer at netRefreshMs, or stops it. Each fetch runs
// on a worker thread within netTimeoutMs, so the window goes on meanwhile;
// its block is taken when it is done (the posted CmdNetFetched) and redrawn,
// or its reason shown in the status bar.
void GetNetDataCommand();

// The net-fetch step of a timer tick: starts a fetch, or, while one is
// still under way, skips the tick (ticks never queue fetches).
void FetchNetTick();

// Takes the block of the fetch that has just ended (UI thread).
void NetFetchedCommand();

// Waits for a fetch under way to end (at most netTimeoutMs): before the
// window that would take it goes.
void FinishNetFetch();

}  // namespace kelvane
