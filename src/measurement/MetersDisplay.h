#pragma once

namespace kelvane {

struct Plot;
class DisplayMemory;

// The Level Meters display: per shown channel a bar of its RMS and one of its
// peak level on a -60..0 dBFS scale (green, amber from -12, red from -3), a
// peak-hold mark kept for 2 s of new signal, a clip light that stays lit
// until clicked or reset, and the numbers. Over the latest measureLength
// samples of a live signal, else the whole signal. Its data is the
// measurement table of the levels.
void DrawLevelMeters(Plot& plot);

// "Reset Meters": the clip lights go out, to light again at the next signal
// that clips; the peak holds start afresh from the signal shown.
void ResetMeters(DisplayMemory& memory);

}  // namespace kelvane
