#pragma once

namespace kelvane {

// "Stop All": ends only the first running activity, in the order looping
// playback, generator, recording, cyclic net fetching; nothing when none runs.
// A playback started once is not an activity: it ends by itself.
void StopAllCommand();

}  // namespace kelvane
