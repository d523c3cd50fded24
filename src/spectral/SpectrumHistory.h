#pragma once

namespace kelvane {

// While the SpectrumArray display is shown, each tick of recording or of the
// generator pushes the 1024-point magnitude spectrum of the first 1024 samples
// of the buffer (channel 2 when channelView is 2, else channel 1), whatever
// the signal length, in front of the history; the oldest of its 70 rows drops
// out.
void PushSpectrumHistory();

}  // namespace kelvane
