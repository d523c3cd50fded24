/*
 * Computes windowed one-sided power spectra in the scipy-style spectrum or density scalings.
 * SegmentPower windows one zero-padded segment, runs a real FFT and rescales the coefficients to
 * |X_k|², normalised by the window's sums. ForEachSegmentPower cuts 16-bit samples into
 * half-overlapping segments, converts them to full scale and passes each spectrum to a callback.
 * AveragePower uses it to average the segments linearly, or to take just the first. LevelOf turns
 * a power into dB.
 */
#include "measurement/PowerSpectrum.h"

#include <algorithm>
#include <cmath>

#include "measurement/Windows.h"
#include "spectral/Fft.h"

namespace kelvane {

namespace {

// Sums of the window and of its squares, for the two scalings.
struct WindowSums {
    double sum = 0;
    double squares = 0;
};

WindowSums SumsOf(std::span<const double> w) {
    WindowSums sums;
    for (const double v : w) {
        sums.sum += v;
        sums.squares += v * v;
    }
    return sums;
}

}  // namespace

void SegmentPower(const SpectrumShape& shape, std::span<const double> segment,
                  std::span<double> power) {
    const int n = shape.size;
    const std::span<const double> w = WindowValues(shape.window, n);
    thread_local std::vector<double> re, im;
    // Both buffers are zeroed on each call, so samples past the segment pad with zeros. Values
    // start at index 1, and results are read from index k + 1.
    re.assign(static_cast<std::size_t>(n) + 1, 0.0);
    im.assign(static_cast<std::size_t>(n) / 2 + 2, 0.0);
    const std::size_t given = std::min(segment.size(), static_cast<std::size_t>(n));
    for (std::size_t t = 0; t < given; ++t)
        re[t + 1] = segment[t] * w[t];
    PreciseRealFFT(n, re.data(), im.data());

    // RealFFT leaves X_0 / n, X_k * 2 / n and X_{n/2} itself.
    const WindowSums sums = SumsOf(w);
    // Spectrum scaling divides by (Σw)², so a sine's power sits at its line; density scaling
    // divides by fs·Σw² and gives power per hertz.
    const double norm =
        shape.scale == LevelScale::Spectrum ? sums.sum * sums.sum : shape.sampleRate * sums.squares;
    const double half = n / 2.0;
    // Multiplying by n restores X_0; DC is not doubled.
    power[0] = (re[1] * n) * (re[1] * n) / norm;
    for (int k = 1; k < n / 2; ++k) {
        // Multiplying by n/2 squared restores |X_k|²; the factor 2 adds the negative frequencies.
        const double magnitude2 = (re[k + 1] * re[k + 1] + im[k + 1] * im[k + 1]) * half * half;
        power[static_cast<std::size_t>(k)] = 2 * magnitude2 / norm;
    }
    // The Nyquist term is not doubled and has no imaginary part.
    power[static_cast<std::size_t>(n / 2)] = re[n / 2 + 1] * re[n / 2 + 1] / norm;
}

int SegmentCount(long long samples, int size) {
    if (samples < size) return 1;
    // Segments start every n/2 samples. For example, 20000 samples with n = 8192 give (20000 -
    // 8192)/4096 + 1 = 3 segments, at 0, 4096 and 8192.
    return static_cast<int>((samples - size) / (size / 2) + 1);
}

void ForEachSegmentPower(const SpectrumShape& shape, std::span<const std::int16_t> samples,
                         const std::function<void(std::span<const double>)>& each) {
    const int n = shape.size;
    std::vector<double> segment(static_cast<std::size_t>(n)),
        power(static_cast<std::size_t>(shape.Lines()));
    const int count = SegmentCount(static_cast<long long>(samples.size()), n);
    for (int s = 0; s < count; ++s) {
        const std::size_t start = static_cast<std::size_t>(s) * static_cast<std::size_t>(n / 2);
        std::fill(segment.begin(), segment.end(), 0.0);
        const std::size_t given = std::min(samples.size() - start, static_cast<std::size_t>(n));
        // Division by 32768 gives full scale: -32768 becomes -1.0.
        for (std::size_t t = 0; t < given; ++t)
            segment[t] = samples[start + t] / 32768.0;
        SegmentPower(shape, segment, power);
        each(power);
    }
}

std::vector<double> AveragePower(const SpectrumShape& shape, std::span<const std::int16_t> samples,
                                 bool firstOnly) {
    std::vector<double> sum(static_cast<std::size_t>(shape.Lines()), 0.0);
    // firstOnly keeps only the leading n samples, so exactly one segment is averaged.
    const int count =
        firstOnly ? 1 : SegmentCount(static_cast<long long>(samples.size()), shape.size);
    const auto used =
        firstOnly ? samples.first(std::min<std::size_t>(samples.size(), shape.size)) : samples;
    ForEachSegmentPower(shape, used, [&](std::span<const double> power) {
        for (std::size_t k = 0; k < sum.size(); ++k)
            sum[k] += power[k];
    });
    // Averaged linearly, not in dB.
    for (double& p : sum)
        p /= count;
    return sum;
}

double LevelOf(double power, LevelScale scale) {
    // The spectrum scaling doubles: a sine of amplitude 1 leaves 0.5 at its line, which reads 0
    // dB.
    return 10 * std::log10(scale == LevelScale::Spectrum ? 2 * power : power);
}

}  // namespace kelvane
