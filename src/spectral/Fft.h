#pragma once

#include <cstdint>

namespace kelvane {

// The numeric core every spectrum goes through. Arrays are 1-based where noted:
// point t and line k of an n-point transform lie at index t+1 and k+1, and
// index 0 is neither read nor written. n is a power of two; the caller owns
// every array; the tables of each transform size are made on first use.

enum class FFTDirection : int {
    Forward = 0,          // X[k] = (2/n) sum x[t] e^(-2 pi i k t / n)
    Inverse = 1,          // x[t] = (1/2) sum X[k] e^(+2 pi i k t / n)
    ForwardUnscaled = 2,  // sum x[t] e^(-2 pi i k t / n); any other value acts so too
};

enum class SpectrumKind : int {
    Complex = 0,         // re, im of each line
    MagnitudePhase = 1,  // magnitude, phase in degrees
    Power = 2,           // re^2 + im^2, and 0
    Magnitude = 3,       // the magnitude of MagnitudePhase, and 0: no phase computed
};

// In-place radix-2 decimation-in-time transform of re[1..n], im[1..n]. Forward
// followed by Inverse returns the input. The bit-reversal order and the
// twiddles are tabled once per size and thread.
void ComplexFFT(FFTDirection direction, int n, double* re, double* im);

// One-sided spectrum of the n real samples in re[1..n] through an n/2-point
// complex transform. Afterwards element 1 holds the mean (imaginary part 0),
// element k+1 (1 <= k < n/2) line k scaled by 2/n, and element n/2+1 the
// unscaled difference of the even- and odd-indexed sample sums. re needs
// indices 0..n, im 0..n/2+1.
void RealFFT(int n, double* re, double* im);

// RealFFT with the untangling of lines k and n/2 - k at full precision,
// where RealFFT takes pi as 3.1415926 (so a line of RealFFT leaks about
// -146 dB of its mirror line): the transform of the analyser and the
// measurements.
void PreciseRealFFT(int n, double* re, double* im);

// (re, im) becomes (magnitude, phase in degrees in (-180, 180]); the phase is 0
// whenever re is exactly 0.
void ToPolar(double& re, double& im);

// x becomes 20 log10(x), with x raised to 0.0001 first: the floor is -80.
void ToDecibel(double& x);

// Spectrum of n 16-bit samples: elements 0..n/2-1 of re and im (n+1 elements
// each) hold lines 0..n/2-1 as `kind` says, converted to dB when toDecibel is 1
// (ignored for Complex). Elements n/2..n keep intermediate values.
void SampleSpectrum(SpectrumKind kind, int toDecibel, int n, const std::int16_t* samples,
                    double* re, double* im);

}  // namespace kelvane
