#pragma once

// The least-squares fit of a sine to samples, and the rotation that gives a
// sine's phases sample by sample.

#include <cmath>
#include <cstddef>
#include <span>

namespace kelvane {

// cos and sin of w (t - centre) for t = 0..n-1, by a rotation carried from
// sample to sample and restarted exactly every 4096 samples.
template <typename Each>
void ForEachPhase(std::size_t n, double w, double centre, Each each) {
    const double stepCos = std::cos(w), stepSin = std::sin(w);
    double c = 0, s = 0;
    for (std::size_t t = 0; t < n; ++t) {
        if (t % 4096 == 0) {
            const double phase = w * (static_cast<double>(t) - centre);
            c = std::cos(phase);
            s = std::sin(phase);
        }
        each(t, c, s);
        const double next = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = next;
    }
}

// The sine a cos(w t') + b sin(w t') + c (t' = t - centre) nearest to x; w
// in radians a sample.
struct Sine {
    double a = 0, b = 0, c = 0, w = 0, centre = 0;
};

// The four-parameter least-squares sine fit (IEEE 1057): a, b and c at `w`
// over the first 2^14 samples, then a Gauss-Newton step over the first 2^16
// and one over all of them, each solving for a, b, c and a change of w at
// once: a frequency placed to a thousandth of a line ends exact to the last
// bits, and each pass over more samples starts near its answer. Each
// sample's error counts with the weight of a Blackman-Harris window over
// them, so other tones (the harmonics, over a few periods) do not pull the fit.
Sine FitSine(std::span<const double> x, double w);

}  // namespace kelvane
