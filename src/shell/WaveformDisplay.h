#pragma once

namespace kelvane {

struct Plot;

// The WaveForm display: the raw samples of channel 1, channel 2 or both as red
// polylines over 600 display positions, amplitude in sample units and time in
// seconds; leaves the shown samples in the curve table.
void DrawWaveform(Plot& plot);

}  // namespace kelvane
