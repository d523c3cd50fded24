/*
 * Band-filters samples in place. DesignBandResponse builds a real gain per FFT bin. FilterSignal
 * fetches that gain from a per-thread KeptResult keyed by order and both cuts, then moves through
 * the signal in 1024-point blocks. Each block's transform is multiplied by the gain, or made
 * one-sided for the envelope, and only the block's middle is written back.
 */
#include "analysis/BandFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "core/KeptResult.h"
#include "core/Numeric.h"
#include "spectral/Fft.h"

namespace kelvane {

namespace {

constexpr double kPi = 3.1415926;
constexpr int kBlock = 1024;
constexpr int kHalf = 512;
constexpr int kEdge = 64;
// The hop is kBlock minus two edges of kEdge (1024 - 128 = 896). Each block keeps its outputs
// 64..960 and discards both ends.
constexpr int kHop = 896;

std::int16_t ToSample(double value) {
    return static_cast<std::int16_t>(std::clamp(TruncToInt(value), -32768, 32767));
}

}  // namespace

void DesignBandResponse(double order, int n, double lowCut, double highCut, double* response) {
    const int h = n / 2;
    const double tH = std::tan(kPi * highCut);
    const double tL = std::tan(kPi * lowCut);
    for (int i = 1; i <= h; ++i) {
        // Half the angle of bin i-1, which sits at frequency (i-1)/n of the rate: with n = 1024, i
        // = 2 gives pi/1024.
        const double theta = (i - 1) * (kPi / h) / 2;
        const double lp =
            tH == 0.0 ? 1.0 : std::sqrt(1 / (1 + std::pow(std::tan(theta) / tH, 2 * order)));
        double hp = 1.0;
        if (tL != 0.0) {
            const double t = std::pow(std::tan(theta) / tL, 2 * order);
            hp = std::sqrt(t / (t + 1));
        }
        response[i] = lp * hp;
        // Bin i also fills its negative-frequency twin: with n = 1024, i = 2 lands at 1024 and i =
        // 512 at 514.
        if (i >= 2) response[n + 2 - i] = response[i];
    }
    response[h + 1] = response[h];
    double peak = 0.0;
    for (int i = 1; i <= h; ++i)
        peak = std::max(peak, response[i]);
    // A peak of 0 (every bin stopped) is left unscaled, so no bin is divided by zero.
    if (peak < 1.0 && peak > 0.0) {
        for (int i = 1; i <= n; ++i)
            response[i] /= peak;
    }
}

void FilterSignal(FilterMode mode, int order, double lowCut, double highCut,
                  std::span<std::int16_t> samples) {
    const int length = static_cast<int>(samples.size());
    auto sample = [&](int at) { return at < length ? samples[at] : 0; };
    double re[kBlock + 1], im[kBlock + 1], next[kBlock + 1];
    // The response depends on the design alone.
    thread_local KeptResult<std::tuple<int, double, double>, std::array<double, kBlock + 1>> kept;
    const double* response =
        kept.For({order, lowCut, highCut},
                 [&](std::array<double, kBlock + 1>& made) {
                     DesignBandResponse(order, kBlock, lowCut, highCut, made.data());
                 })
            .data();
    // This is the ceiling of length / 896: 2000 samples give 3 blocks, and 0 samples give none, so
    // nothing is written.
    int blocks = length / kHop;
    if (kHop * blocks < length) ++blocks;
    for (int k = 1; k <= kBlock; ++k)
        next[k] = sample(k - 1);

    for (int b = 0; b < blocks; ++b) {
        const int start = kHop * b;
        for (int k = 1; k <= kBlock; ++k) {
            re[k] = next[k];
            im[k] = 0.0;
        }
        ComplexFFT(FFTDirection::Forward, kBlock, re, im);
        if (mode == FilterMode::BandPass) {
            for (int k = 1; k <= kBlock; ++k) {
                re[k] *= response[k];
                im[k] *= response[k];
            }
        } else {
            // Keep the positive frequencies, doubled; drop DC and the negative
            // half. The Nyquist bin stays as the transform left it.
            for (int k = 2; k <= kHalf; ++k) {
                re[k] = 2 * re[k] * response[k];
                im[k] = 2 * im[k] * response[k];
                re[k + kHalf] = 0.0;
                im[k + kHalf] = 0.0;
            }
            re[1] = 0.0;
            im[1] = 0.0;
        }
        ComplexFFT(FFTDirection::Inverse, kBlock, re, im);

        // Every block reads unfiltered samples: refill before writing output.
        for (int k = 1; k <= kBlock; ++k) {
            next[k] = start + kHop + k <= length ? samples[start + kHop + k - 1] : 0.0;
        }
        auto output = [&](int k) {
            return mode == FilterMode::BandPass ? re[k] : std::sqrt(re[k] * re[k] + im[k] * im[k]);
        };
        // Only the first block writes its leading edge, as nothing precedes it. For 2000 samples,
        // block 0 writes 0..959, block 1 (start 896) writes 959..1855, and block 2 writes
        // 1855..1999.
        if (b == 0) {
            for (int k = 1; k < kEdge && k - 1 < length; ++k)
                samples[k - 1] = ToSample(output(k));
        }
        for (int k = kEdge; k <= kBlock - kEdge; ++k) {
            if (start + k - 1 < length) samples[start + k - 1] = ToSample(output(k));
        }
    }
}

}  // namespace kelvane
