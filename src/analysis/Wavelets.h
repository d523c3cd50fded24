#pragma once

#include <vector>

#include "core/Plot.h"

namespace kelvane {

// Wavelet decompositions of a 512-point signal into seven curves, one octave
// each: "D5" (1/4..1/2 of the sample rate) down to "D0" (1/128..1/64) and the
// smooth "S0" below. They work in a curve table: column 1 holds the signal
// (row k = position k, window point k-1) and columns 2..8 receive "D5" .. "S0".
//  - FIR family (algorithms 0..3): an undecimated a-trous transform, a detail
//    filter A and a smoothing filter B per level with taps 2^level apart;
//    positions before the start mirror, positions past the end wrap.
//  - FFT family (algorithm 4): per band a Butterworth band-pass of order
//    waveletCutoff + 1 on the signal's spectrum, taken as an analytic signal;
//    the curve is its real part, imaginary part or magnitude (waveletType).

enum WaveletAlgorithm : int {
    SymmetricalWavelet = 0,
    AntisymmetricalWavelet = 1,
    OrthogonalWavelet4 = 2,
    OrthogonalWavelet8 = 3,
    FftWavelet = 4,
};

// A detail filter A and a smoothing filter B of the FIR family.
struct WaveletFilterPair {
    std::vector<double> detail;     // A
    std::vector<double> smoothing;  // B
    int centre() const { return (static_cast<int>(detail.size()) + 1) / 2; }
};

// The filter pair of algorithm 0..3 (values beyond are held to that range;
// the orthogonal pairs are divided by sqrt(2) so B sums to 1).
WaveletFilterPair WaveletFilters(int algorithm);

// Runs `levels` levels of `pair` on column 1 of `curves`.
void FirWaveletTransform(CurveTable curves, const WaveletFilterPair& pair, int levels);

// Runs the FFT family on column 1 of `curves` with waveletType and waveletCutoff.
void FftWaveletTransform(CurveTable curves);

// The 256-point preview of the wavelet dialog: every other point of "D1" for
// an impulse of 800 at window point 250 (FIR, which leaves that decomposition
// in the instrument's curve table), or of a filtered impulse scaled to a peak of 50 (FFT).
void FirWaveletPreview(double* preview);
void FftWaveletPreview(double* preview);

}  // namespace kelvane
