#pragma once

namespace kelvane {

// One tick of the cycle timer: the recording step, the generator step and the
// net-fetch step, in that order, each only while its running flag is on.
void CycleTick();

// The recording step: take a pending captured frame into the channels, count
// the tick, push the spectrum history, redraw from the second tick on, and
// stop after the second tick in single mode.
void RecordingTick();

// The generator's step: regenerate the selected channels, push the spectrum
// history, advance both phases by 15 degrees, redraw, and stop in single mode.
void GeneratorTick();

}  // namespace kelvane
