#pragma once

#include <cstdint>

namespace kelvane {

// Octave band analysis: one 4096-point real FFT of the first 4096 samples of
// a channel, each line's power weighted by the Linear, A, B or C curve and
// summed into fixed 1/1- or 1/3-octave bands (lower < f <= upper; the first
// band takes DC, the last has no upper edge).

inline constexpr int OctaveLength = 4096;

struct OctaveBandSet {
    int count;
    const char* const* labels;
    const double* upperEdges;  // count - 1 edges, Hz
    const double* centres;     // the bands' nominal centre frequencies (ISO 266), Hz
};
const OctaveBandSet& OneOctaveBands();    // 10 bands, "31.5" .. "16000"
const OctaveBandSet& ThirdOctaveBands();  // 28 bands, "40" .. "20K"

enum OctaveWindow : int { Rectangular = 0, Hann = 1, Hamming = 2, FlatTop = 3 };

// power[1..2047]: re^2 + im^2 of lines 0..2046 of the samples' RealFFT. With
// a window other than Rectangular the samples are windowed first and each
// power is divided by the window's mean square, so a steady sine keeps the
// band energy it has unwindowed.
void OctavePowerBins(const std::int16_t* samples, double* power, int window = Rectangular);

// Gain of weighting curve 1 Linear, 2 A, 3 B, 4 C at `frequency` Hz from its
// polynomial in log10(f) (0.0001 stands for the logarithm at 0 Hz), floored
// at -100 dB: in dB, or as an amplitude gain when `linear` is 1.
double WeightingDecibels(int curve, int linear, double frequency);

// table[i] = amplitude gain at (i - 1) * table[0] Hz for i = 1..count.
void WeightingTable(int curve, int count, double* table);

struct OctaveResult {
    double bands[28] = {};
    double total = 0.0;
};

// The band values and total of the first 4096 samples at sampleRate, with
// octaveWeighting and octaveWindow, in dB when octaveLogMode is 1.
OctaveResult ComputeOctaveBands(const OctaveBandSet& set, const std::int16_t* samples);

}  // namespace kelvane
