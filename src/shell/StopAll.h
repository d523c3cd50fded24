#pragma once

namespace kelvane {

// "Stop All": ends only the first running activity, in the order generator,
// cyclic net fetching; nothing when none runs.
void StopAllCommand();

}  // namespace kelvane
