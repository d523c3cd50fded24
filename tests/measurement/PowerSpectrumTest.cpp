#include "measurement/PowerSpectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "measurement/PeakFrequency.h"
#include "measurement/Windows.h"

namespace kelvane {
namespace {

// The windows as scipy.signal.get_window makes them (periodic): a cosine
// sum on np.linspace(-pi, pi, n + 1), the last point dropped.
std::vector<double> ScipyWindow(const std::vector<double>& a, int n) {
    std::vector<double> w(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) {
        const double fac = -M_PI + 2 * M_PI * t / n;
        for (std::size_t k = 0; k < a.size(); ++k)
            w[static_cast<std::size_t>(t)] += a[k] * std::cos(static_cast<double>(k) * fac);
    }
    return w;
}

const std::vector<double> kCoefficients[5] = {
    {1.0},
    {0.5, 0.5},
    {0.54, 0.46},
    {0.35875, 0.48829, 0.14128, 0.01168},
    {0.21557895, 0.41663158, 0.277263158, 0.083578947, 0.006947368},
};

// scipy.signal.welch's one-sided power of the segments of x (nperseg n,
// noverlap n/2, detrend off), by a direct DFT of each segment.
std::vector<double> DirectWelch(const std::vector<double>& x, int window, int n, bool density,
                                double fs) {
    const std::vector<double> w = ScipyWindow(kCoefficients[window], n);
    double s1 = 0, s2 = 0;
    for (const double v : w) {
        s1 += v;
        s2 += v * v;
    }
    std::vector<double> power(static_cast<std::size_t>(n / 2 + 1), 0.0);
    int segments = 0;
    for (std::size_t start = 0; start + static_cast<std::size_t>(n) <= x.size(); start += n / 2) {
        ++segments;
        for (int k = 0; k <= n / 2; ++k) {
            std::complex<double> sum = 0;
            for (int t = 0; t < n; ++t) {
                sum += x[start + static_cast<std::size_t>(t)] * w[static_cast<std::size_t>(t)] *
                       std::polar(1.0, -2 * M_PI * ((k * t) % n) / n);
            }
            double p = std::norm(sum) / (density ? fs * s2 : s1 * s1);
            if (k > 0 && k < n / 2) p *= 2;
            power[static_cast<std::size_t>(k)] += p;
        }
    }
    for (double& p : power)
        p /= segments;
    return power;
}

std::vector<std::int16_t> Tone(int count, double amplitude, double frequency, double fs,
                               double noise = 0, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0, noise);
    std::vector<std::int16_t> x(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double v = amplitude * std::sin(2 * M_PI * frequency * i / fs) + (noise > 0 ? gauss(random) : 0);
        x[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
    }
    return x;
}

// Every window, a tone on a line and one between lines with a little noise,
// both scalings: the analyser's powers are scipy's, line for line.
TEST(PowerSpectrumTest, EveryWindowScalesAsWelchDoes) {
    const double fs = 8000;
    const int n = 256;
    for (int window = 0; window <= 4; ++window) {
        for (const double frequency : {31 * fs / n, 1234.5}) {
            for (const bool density : {false, true}) {
                SCOPED_TRACE(std::string(WindowName(window)) + (density ? " density " : " spectrum ") +
                             std::to_string(frequency));
                const std::vector<std::int16_t> samples = Tone(1024, 9000, frequency, fs, 30);
                std::vector<double> x(samples.begin(), samples.end());
                for (double& v : x)
                    v /= 32768;
                const std::vector<double> want = DirectWelch(x, window, n, density, fs);
                const SpectrumShape shape{window, n, density ? LevelScale::Density : LevelScale::Spectrum, fs};
                const std::vector<double> got = AveragePower(shape, samples, false);
                ASSERT_EQ(got.size(), want.size());
                // Both are rounded sums: far below the tone, their difference
                // is a rounding error of the tone's own power.
                const double largest = *std::max_element(want.begin(), want.end());
                for (std::size_t k = 0; k < want.size(); ++k)
                    ASSERT_NEAR(got[k], want[k], 1e-9 * want[k] + 1e-12 * largest) << "line " << k;
            }
        }
    }
}

// A sine on a line reads 20 log10(A / 32768) dBFS there with every window;
// between lines the strongest peak, placed by the window's transform, finds
// its frequency within a hundredth of a line and its level again.
TEST(PowerSpectrumTest, ASineReadsItsAmplitudeInDbfsAndItsPeakIsPlaced) {
    const double fs = 48000;
    const int n = 4096;
    const double amplitude = 16384;  // -6.02 dBFS
    for (int window = 0; window <= 4; ++window) {
        SCOPED_TRACE(WindowName(window));
        const SpectrumShape shape{window, n, LevelScale::Spectrum, fs};
        const std::vector<double> on = AveragePower(shape, Tone(48000, amplitude, 100 * fs / n, fs), false);
        EXPECT_NEAR(LevelOf(on[100], LevelScale::Spectrum), 20 * std::log10(amplitude / 32768), 0.01);
        for (const double offset : {0.13, 0.37, 0.5}) {
            const double frequency = (200 + offset) * fs / n;
            const std::vector<double> off = AveragePower(shape, Tone(48000, amplitude, frequency, fs), false);
            const SpectrumPeak peak = FindSpectrumPeak(off, window);
            if (window == RectangularWindow) continue;  // its leakage is its own
            EXPECT_NEAR(peak.line + peak.offset, 200 + offset, 0.01) << offset;
            EXPECT_NEAR(LevelOf(peak.power, LevelScale::Spectrum), 20 * std::log10(amplitude / 32768), 0.02);
        }
    }
}

// White noise of variance s^2 has a one-sided density of 2 s^2 / fs: its
// average over the lines reads 10 log10(2 s^2 / fs) dBFS/Hz.
TEST(PowerSpectrumTest, WhiteNoiseReadsItsDensity) {
    const double fs = 44100, sigma = 1000;
    const std::vector<std::int16_t> noise = Tone(200000, 0, 0, fs, sigma, 7);
    for (const int window : {HannWindow, BlackmanHarrisWindow, FlatTopWindow}) {
        const std::vector<double> p =
            AveragePower({window, 1024, LevelScale::Density, fs}, noise, false);
        double mean = 0;
        for (std::size_t k = 1; k + 1 < p.size(); ++k)
            mean += p[k];
        mean /= static_cast<double>(p.size() - 2);
        const double s = sigma / 32768;
        EXPECT_NEAR(10 * std::log10(mean), 10 * std::log10(2 * s * s / fs), 0.1) << WindowName(window);
    }
}

// Averaging a stationary noise: the spread of the curve around its mean
// falls as 1/averages. Half-overlapping rectangular segments share half
// their samples, so neighbouring powers correlate (a coefficient of 1/4) and
// the relative variance of K averages is (1 + 2/4) / K for large K.
TEST(PowerSpectrumTest, AveragingShrinksTheNoiseCurvesVariance) {
    const double fs = 44100;
    const std::vector<std::int16_t> noise = Tone(65 * 512, 0, 0, fs, 2000, 3);
    const auto spread = [&](int segments) {
        const std::span<const std::int16_t> used(noise.data(), static_cast<std::size_t>(512 * (segments + 1)));
        const std::vector<double> p = AveragePower({RectangularWindow, 1024, LevelScale::Spectrum, fs}, used, false);
        double mean = 0, square = 0;
        for (std::size_t k = 1; k + 1 < p.size(); ++k) {
            mean += p[k];
            square += p[k] * p[k];
        }
        const double count = static_cast<double>(p.size() - 2);
        mean /= count;
        return square / count / (mean * mean) - 1;  // relative variance
    };
    // One segment: an exponential distribution, relative variance 1.
    EXPECT_NEAR(spread(1), 1.0, 0.2);
    EXPECT_NEAR(spread(16) * 16, 1.5, 0.4);
    EXPECT_NEAR(spread(64) * 64, 1.5, 0.3);
}

TEST(PowerSpectrumTest, SegmentsStartEveryHalfSizeAndOnlyWholeOnesCount) {
    EXPECT_EQ(SegmentCount(0, 1024), 1);     // zero-padded
    EXPECT_EQ(SegmentCount(1023, 1024), 1);  // zero-padded
    EXPECT_EQ(SegmentCount(1024, 1024), 1);
    EXPECT_EQ(SegmentCount(1535, 1024), 1);
    EXPECT_EQ(SegmentCount(1536, 1024), 2);
    EXPECT_EQ(SegmentCount(200000, 8192), 47);
}

}  // namespace
}  // namespace kelvane
