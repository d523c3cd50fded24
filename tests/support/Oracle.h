#pragma once

#include <complex>
#include <cstdint>
#include <vector>

namespace kelvane::test {

// Independent references for the analysis tests, computed the slow, obvious way.

// sum x[t] e^(sign 2 pi i k t / n) for every k.
std::vector<std::complex<double>> DirectTransform(const std::vector<std::complex<double>>& x,
                                                  int sign);

// Line k of the one-sided spectrum of `samples` scaled as the instrument
// scales it: the mean for k = 0, (2/n) sum x[t] e^(-2 pi i k t / n) otherwise.
std::complex<double> SpectrumLine(const std::vector<std::int16_t>& samples, int k);

// round(amplitude * sin(2 pi f t / rate + phase)) for t = 0..count-1.
std::vector<std::int16_t> SineSamples(int count, double amplitude, double frequency, double rate,
                                      double phase = 0.0);

}  // namespace kelvane::test
