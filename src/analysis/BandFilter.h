#pragma once

#include <cstdint>
#include <span>

namespace kelvane {

// The instrument's band filter: a Butterworth low-pass times a Butterworth
// high-pass of the same order, evaluated on FFT bins through the bilinear
// warping tan(theta / 2). The response is real and even (zero phase). Angles
// use pi = 3.1415926, as the instrument always has, so results match data
// saved by earlier versions.

enum class FilterMode : int {
    BandPass = 0,
    Envelope = 1,  // magnitude of the analytic signal of the band-passed signal
};

// Fills response[1..n] (1-based, bin k at index k+1, mirrored for negative
// frequencies, Nyquist a copy of the bin below) for the band edges lowCut and
// highCut as fractions of the sample rate; an edge of 0 switches its section
// off. The response is scaled so its peak is exactly 1 unless a bin already
// reaches 1. The order is a double so that any order an int field holds (and
// that plus one) works out without overflow.
void DesignBandResponse(double order, int n, double lowCut, double highCut, double* response);

// Filters the samples in place by overlap-save with 1024-point blocks and a
// hop of 896; positions past the end read 0. Results beyond -32768..32767
// are clamped.
void FilterSignal(FilterMode mode, int order, double lowCut, double highCut,
                  std::span<std::int16_t> samples);

}  // namespace kelvane
