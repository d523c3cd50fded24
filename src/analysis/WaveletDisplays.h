#pragma once

#include <cstdint>

namespace kelvane {

struct Plot;

// WaveletLine: the signal and its seven wavelet curves as stacked line plots.
void DrawWaveletLine(Plot& plot);

// WaveletColor: the signal as a line plot and the seven curves as rows of a
// colour map from blue (negative) through white (0) to red (positive).
void DrawWaveletColor(Plot& plot);

// Packed colour (0x00BBGGRR) of ramp index k = 0..255: blue to white for
// 0..127, white to red for 128..255.
std::int32_t WaveletRampColor(int k);

// Ramp index of value v on a full scale of R: trunc(138 + 128 v / R) held to
// 10..265, minus 10.
int WaveletRampIndex(double value, double full);

}  // namespace kelvane
