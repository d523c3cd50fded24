/*
 * Brute-force references for the analysis tests: an O(n²) discrete transform, a single scaled
 * spectrum line, and rounded sine samples.
 */
#include "support/Oracle.h"

#include <cmath>

namespace kelvane::test {

namespace {
const double kPi = std::acos(-1.0);
}

std::vector<std::complex<double>> DirectTransform(const std::vector<std::complex<double>>& x,
                                                  int sign) {
    const std::size_t n = x.size();
    std::vector<std::complex<double>> out(n);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t t = 0; t < n; ++t) {
            // Reducing k*t modulo n first keeps the angle within one turn, so large products lose
            // no precision in the double.
            out[k] += x[t] * std::polar(1.0, sign * 2.0 * kPi * double(k * t % n) / double(n));
        }
    }
    return out;
}

std::complex<double> SpectrumLine(const std::vector<std::int16_t>& samples, int k) {
    const std::size_t n = samples.size();
    std::complex<double> sum;
    for (std::size_t t = 0; t < n; ++t) {
        sum += double(samples[t]) * std::polar(1.0, -2.0 * kPi * double(k * t % n) / double(n));
    }
    // The DC line is divided by n to give the mean. Every other line is doubled to fold in its
    // mirrored negative frequency, so a sine of amplitude 1000 that lies exactly on bin k gives a
    // magnitude near 1000.
    return k == 0 ? sum / double(n) : sum * (2.0 / double(n));
}

std::vector<std::int16_t> SineSamples(int count, double amplitude, double frequency, double rate,
                                      double phase) {
    std::vector<std::int16_t> samples(count);
    for (int t = 0; t < count; ++t) {
        samples[t] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2.0 * kPi * frequency * t / rate + phase)));
    }
    return samples;
}

}  // namespace kelvane::test
