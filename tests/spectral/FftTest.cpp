#include "spectral/Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "support/Oracle.h"

namespace kelvane {
namespace {

using Complex = std::complex<double>;
const double kPi = std::acos(-1.0);
constexpr double kGuard = 12345.678;

std::vector<Complex> Dft(const std::vector<Complex>& x, int sign) {
    return test::DirectTransform(x, sign);
}

std::vector<Complex> RandomSignal(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    std::vector<Complex> x(n);
    for (auto& v : x)
        v = {value(random), value(random)};
    return x;
}

// 1-based arrays with a guard value on each side of 1..n.
struct Arrays {
    explicit Arrays(const std::vector<Complex>& x)
        : re(x.size() + 2, kGuard), im(x.size() + 2, kGuard) {
        for (std::size_t t = 0; t < x.size(); ++t) {
            re[t + 1] = x[t].real();
            im[t + 1] = x[t].imag();
        }
    }
    void ExpectGuardsIntact() const {
        EXPECT_EQ(re.front(), kGuard);
        EXPECT_EQ(im.front(), kGuard);
        EXPECT_EQ(re.back(), kGuard);
        EXPECT_EQ(im.back(), kGuard);
    }
    std::vector<double> re, im;
};

class ComplexFFTTest : public ::testing::TestWithParam<int> {};

TEST_P(ComplexFFTTest, ForwardMatchesTheScaledDirectTransform) {
    const int n = GetParam();
    const auto x = RandomSignal(n, 7u + n);
    const auto expected = Dft(x, -1);
    Arrays a(x);
    ComplexFFT(FFTDirection::Forward, n, a.re.data(), a.im.data());
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(a.re[k + 1], 2.0 / n * expected[k].real(), 1e-9 * n) << "line " << k;
        EXPECT_NEAR(a.im[k + 1], 2.0 / n * expected[k].imag(), 1e-9 * n) << "line " << k;
    }
    a.ExpectGuardsIntact();
}

TEST_P(ComplexFFTTest, InverseAndUnscaledMatchTheirDirectTransforms) {
    const int n = GetParam();
    const auto x = RandomSignal(n, 99u + n);
    const auto inverse = Dft(x, +1);
    const auto unscaled = Dft(x, -1);
    Arrays a(x), b(x), c(x);
    ComplexFFT(FFTDirection::Inverse, n, a.re.data(), a.im.data());
    ComplexFFT(FFTDirection::ForwardUnscaled, n, b.re.data(), b.im.data());
    ComplexFFT(static_cast<FFTDirection>(7), n, c.re.data(), c.im.data());
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(a.re[k + 1], 0.5 * inverse[k].real(), 1e-8 * n);
        EXPECT_NEAR(a.im[k + 1], 0.5 * inverse[k].imag(), 1e-8 * n);
        EXPECT_NEAR(b.re[k + 1], unscaled[k].real(), 1e-8 * n);
        EXPECT_NEAR(b.im[k + 1], unscaled[k].imag(), 1e-8 * n);
        EXPECT_EQ(c.re[k + 1], b.re[k + 1]);  // unknown directions act as unscaled
    }
    a.ExpectGuardsIntact();
}

TEST_P(ComplexFFTTest, ForwardThenInverseGivesTheInputBack) {
    const int n = GetParam();
    const auto x = RandomSignal(n, 3u);
    Arrays a(x);
    ComplexFFT(FFTDirection::Forward, n, a.re.data(), a.im.data());
    ComplexFFT(FFTDirection::Inverse, n, a.re.data(), a.im.data());
    for (int t = 0; t < n; ++t) {
        EXPECT_NEAR(a.re[t + 1], x[t].real(), 1e-9);
        EXPECT_NEAR(a.im[t + 1], x[t].imag(), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComplexFFTTest, ::testing::Values(2, 4, 8, 64, 512, 1024, 4096));

TEST(ComplexFFTImpulseTest, UnscaledImpulseIsOneOnEveryLine) {
    std::vector<Complex> x(1024);
    x[0] = 1.0;
    Arrays a(x);
    ComplexFFT(FFTDirection::ForwardUnscaled, 1024, a.re.data(), a.im.data());
    for (int k = 1; k <= 1024; ++k) {
        EXPECT_DOUBLE_EQ(a.re[k], 1.0);
        EXPECT_DOUBLE_EQ(a.im[k], 0.0);
    }
}

class RealFFTTest : public ::testing::TestWithParam<int> {};

TEST_P(RealFFTTest, GivesTheMeanTheScaledLinesAndTheNyquistSum) {
    const int n = GetParam();
    const int m = n / 2;
    std::mt19937 random(n);
    std::uniform_real_distribution<double> value(-30000.0, 30000.0);
    std::vector<Complex> x(n);
    double evenMinusOdd = 0.0;
    for (int t = 0; t < n; ++t) {
        x[t] = value(random);
        evenMinusOdd += t % 2 == 0 ? x[t].real() : -x[t].real();
    }
    const auto expected = Dft(x, -1);
    std::vector<double> re(n + 2, kGuard), im(m + 3, kGuard);
    for (int t = 0; t < n; ++t)
        re[t + 1] = x[t].real();
    RealFFT(n, re.data(), im.data());

    // Pi is 3.1415926 in the untangling step, so lines carry an error of about
    // 5e-8 of the signal's scale.
    const double tolerance = 30000.0 * 1e-6;
    EXPECT_NEAR(re[1], expected[0].real() / n, tolerance);
    EXPECT_EQ(im[1], 0.0);
    for (int k = 1; k < m; ++k) {
        EXPECT_NEAR(re[k + 1], 2.0 / n * expected[k].real(), tolerance) << "line " << k;
        EXPECT_NEAR(im[k + 1], 2.0 / n * expected[k].imag(), tolerance) << "line " << k;
    }
    EXPECT_NEAR(re[m + 1], evenMinusOdd, 1e-6 * n * 30000.0);
    EXPECT_EQ(im[m + 1], 0.0);
    EXPECT_EQ(re[0], kGuard);
    EXPECT_EQ(im[0], kGuard);
    EXPECT_EQ(im[m + 2], kGuard);
    EXPECT_EQ(re[n + 1], kGuard);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RealFFTTest, ::testing::Values(4, 8, 16, 1024, 4096));

std::vector<std::int16_t> Sine(double amplitude, int line, int n = 1024) {
    std::vector<std::int16_t> samples(n);
    for (int t = 0; t < n; ++t) {
        samples[t] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2.0 * kPi * line * t / n + 0.3)));
    }
    return samples;
}

TEST(SampleSpectrumTest, ASineOnALineShowsItsAmplitudeAndPowerThere) {
    for (int line : {1, 23, 100, 256, 511}) {
        const auto samples = Sine(5000.0, line);
        std::vector<double> re(1025), im(1025), pre(1025), pim(1025);
        SampleSpectrum(SpectrumKind::MagnitudePhase, 0, 1024, samples.data(), re.data(), im.data());
        SampleSpectrum(SpectrumKind::Power, 0, 1024, samples.data(), pre.data(), pim.data());
        for (int k = 0; k < 512; ++k) {
            if (k == line) {
                EXPECT_NEAR(re[k], 5000.0, 0.5) << line;
                EXPECT_NEAR(pre[k], 25e6, 5000.0) << line;
            } else {
                ASSERT_LT(re[k], 0.5) << "line " << line << " leaks into " << k;
            }
            ASSERT_EQ(pim[k], 0.0);
        }
    }
}

TEST(SampleSpectrumTest, AConstantIsLineZeroWithPhaseBySign) {
    const struct {
        std::int16_t c;
        double phase;
    } cases[] = {{1200, 0.0}, {-1200, 180.0}, {0, 0.0}};
    for (const auto& c : cases) {
        std::vector<std::int16_t> samples(1024, c.c);
        std::vector<double> re(1025), im(1025);
        SampleSpectrum(SpectrumKind::MagnitudePhase, 0, 1024, samples.data(), re.data(), im.data());
        EXPECT_DOUBLE_EQ(re[0], std::abs(c.c));
        EXPECT_EQ(im[0], c.phase) << c.c;
        for (int k = 1; k < 512; ++k)
            ASSERT_NEAR(re[k], 0.0, 1e-9);
    }
}

TEST(SampleSpectrumTest, SilenceInDecibelsIsMinus80AndComplexIgnoresTheFlag) {
    std::vector<std::int16_t> silence(1024, 0);
    for (SpectrumKind kind : {SpectrumKind::MagnitudePhase, SpectrumKind::Power}) {
        std::vector<double> re(1025), im(1025);
        SampleSpectrum(kind, 1, 1024, silence.data(), re.data(), im.data());
        for (int k = 0; k < 512; ++k)
            ASSERT_EQ(re[k], -80.0);
    }
    const auto samples = Sine(300.0, 10);
    std::vector<double> re(1025), im(1025), dbRe(1025), dbIm(1025);
    SampleSpectrum(SpectrumKind::Complex, 0, 1024, samples.data(), re.data(), im.data());
    SampleSpectrum(SpectrumKind::Complex, 1, 1024, samples.data(), dbRe.data(), dbIm.data());
    EXPECT_EQ(re, dbRe);
    EXPECT_EQ(im, dbIm);
    EXPECT_NEAR(std::hypot(re[10], im[10]), 300.0, 0.5);
}

TEST(ToDecibelTest, FloorsAtMinus80) {
    const std::pair<double, double> cases[] = {
        {0.0001, -80.0},
        {0.00005, -80.0},
        {0.0, -80.0},
        {-7.0, -80.0},
        {1.0, 0.0},
        {10.0, 20.0},
        {25e6, 20.0 * std::log10(25e6)},
    };
    for (auto [in, out] : cases) {
        double x = in;
        ToDecibel(x);
        EXPECT_DOUBLE_EQ(x, out) << in;
    }
}

TEST(ToPolarTest, MagnitudeAndPhaseInDegrees) {
    const struct {
        double re, im, magnitude, phase;
    } cases[] = {
        {3.0, 4.0, 5.0, 53.13010235415598},
        {0.0, -2.0, 2.0, 0.0},
        {-1.0, 0.0, 1.0, 180.0},
        {-1.0, -0.0, 1.0, 180.0},
        {0.0, 0.0, 0.0, 0.0},
        {1.0, -1.0, std::sqrt(2.0), -45.0},
    };
    for (const auto& c : cases) {
        double re = c.re, im = c.im;
        ToPolar(re, im);
        EXPECT_DOUBLE_EQ(re, c.magnitude);
        EXPECT_NEAR(im, c.phase, 1e-12) << c.re << "," << c.im;
    }
}

}  // namespace
}  // namespace kelvane
