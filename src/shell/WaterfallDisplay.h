#pragma once

namespace kelvane {

// While the SpectrumArray display is shown, each tick of recording or of the
// generator pushes the 1024-point magnitude spectrum of the first 1024 samples
// (channel 2 when channelView is 2, else channel 1) in front of the history;
// the oldest of its 70 rows drops out.
void PushSpectrumHistory();

// The SpectrumArray display: the history as a waterfall of red curves, the
// newest in front, each older one 3 pixels right and 4 up. It leaves the curve
// table as the previous display left it.
void DrawSpectrumArray();

}  // namespace kelvane
