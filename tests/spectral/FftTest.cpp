/*
 * Checks the FFT routines against direct sums and against a reference loop. ComplexFFT transforms
 * 1-based re/im arrays in place. The Arrays helper puts guard values on both sides of 1..n, so
 * tests can check each direction's scaling against test::DirectTransform and also show that
 * nothing outside 1..n is written. SerialTransform, a plain loop with running twiddle products,
 * must give the same numbers to the bit for every size from 2 to 65536, on a first and a repeated
 * call. The RealFFT and SampleSpectrum tests pin the output layout and the magnitude, power, phase
 * and decibel kinds; ToDecibel and ToPolar are checked on single values.
 */
#include "spectral/Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "support/Oracle.h"

namespace kelvane {
namespace {

using Complex = std::complex<double>;
const double kPi = std::acos(-1.0);
// No transform should produce this exact value, so finding it at index 0 or n+1 afterwards shows
// those slots were left alone.
constexpr double kGuard = 12345.678;

// Sign -1 gives the forward sum and +1 the inverse sum, both unnormalised; the tests apply each
// direction's scaling themselves.
std::vector<Complex> Dft(const std::vector<Complex>& x, int sign) {
    return test::DirectTransform(x, sign);
}

std::vector<Complex> RandomSignal(int n, unsigned seed) {
    // Seeding with a value that depends on n makes each size's data reproducible yet distinct.
    // Real and imaginary parts are drawn from -1000..1000.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    std::vector<Complex> x(n);
    for (auto& v : x)
        v = {value(random), value(random)};
    return x;
}

// 1-based arrays with a guard value on each side of 1..n.
struct Arrays {
    // Each vector is n+2 long and starts all guard; x fills 1..n, so index 0 and index n+1 stay
    // guards.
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
        // Forward scales by 2/n. For n = 4, a direct line of 8 is expected as 4. The tolerance
        // grows with n because rounding grows with the number of terms.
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
    // Direction value 7 is not one of the named directions.
    ComplexFFT(static_cast<FFTDirection>(7), n, c.re.data(), c.im.data());
    for (int k = 0; k < n; ++k) {
        // Inverse halves the unnormalised inverse sum.
        EXPECT_NEAR(a.re[k + 1], 0.5 * inverse[k].real(), 1e-8 * n);
        EXPECT_NEAR(a.im[k + 1], 0.5 * inverse[k].imag(), 1e-8 * n);
        EXPECT_NEAR(b.re[k + 1], unscaled[k].real(), 1e-8 * n);
        EXPECT_NEAR(b.im[k + 1], unscaled[k].imag(), 1e-8 * n);
        EXPECT_EQ(c.re[k + 1], b.re[k + 1]);  // unknown directions act as unscaled
    }
    a.ExpectGuardsIntact();
}

// Forward divides by n/2 and Inverse by 2, so together they divide by n, exactly undoing the
// unnormalised pair: (1/2)·n·(2/n)·x = x.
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

// The transform as one serial loop: each stage's twiddle advanced by a running
// complex multiplication between butterflies. The tabled transform must give
// these numbers to the bit.
void SerialTransform(FFTDirection direction, int n, double* re, double* im) {
    // This first loop is the bit-reversal permutation on 1-based indices, with j tracking the
    // reversed partner of i. For n = 8 and i = 2, j = 5, so 0-based positions 1 (001) and 4 (100)
    // swap.
    int j = 1;
    for (int i = 1; i < n; ++i) {
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
        int k = n / 2;
        // This walks j's reversed carry: high bits that are set are cleared until a clear one is
        // found, which is then set by the j += k that follows.
        while (k > 0 && k < j) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
    const int stages = static_cast<int>(std::log10(n) / std::log10(2.0));
    const double pi = 4.0 * std::atan(1.0);
    for (int s = 1; s <= stages; ++s) {
        // Stage s pairs elements h = 2^(s-1) apart, and its twiddles are powers of e^(∓iπ/h).
        const int h = 1 << (s - 1);
        const double wr = std::cos(pi / h);
        // Only Inverse takes the positive angle, so ForwardUnscaled and any unknown direction use
        // the forward kernel.
        const double wi = direction == FFTDirection::Inverse ? std::sin(pi / h) : -std::sin(pi / h);
        // u starts at 1 and is multiplied by w after each group of butterflies. The rounding this
        // accumulates is what the tabled transform must reproduce bit for bit.
        double ur = 1.0, ui = 0.0;
        for (int first = 1; first <= h; ++first) {
            for (int i = first; i <= n; i += 2 * h) {
                const int p = i + h;
                const double tr = ur * re[p] - ui * im[p];
                const double ti = ui * re[p] + ur * im[p];
                re[p] = re[i] - tr;
                im[p] = im[i] - ti;
                re[i] += tr;
                im[i] += ti;
            }
            // The temporary keeps ur's old value for computing ui, since both come from the
            // previous twiddle.
            const double next = ur * wr - ui * wi;
            ui = ur * wi + ui * wr;
            ur = next;
        }
    }
    // Forward uses integer n/2. For n = 2 that is 1, so the scaling loop is skipped and the
    // forward result is left unscaled.
    double divisor = 1.0;
    if (direction == FFTDirection::Inverse) divisor = 2.0;
    if (direction == FFTDirection::Forward) divisor = n / 2;
    for (int i = 1; i <= n && divisor != 1.0; ++i) {
        re[i] /= divisor;
        im[i] /= divisor;
    }
}

// 16 sizes times 3 directions. Whole vectors are compared, so the guard slots must match too.
TEST(ComplexFFTSerialTest, EverySizeAndDirectionGivesTheSerialLoopsNumbersToTheBit) {
    for (int n = 2; n <= 65536; n *= 2) {
        for (FFTDirection direction :
             {FFTDirection::Forward, FFTDirection::Inverse, FFTDirection::ForwardUnscaled}) {
            const auto x = RandomSignal(n, 11u + n);
            Arrays tabled(x), serial(x);
            // Twice: the second run uses the tables the first one made.
            for (int run = 0; run < 2; ++run) {
                ComplexFFT(direction, n, tabled.re.data(), tabled.im.data());
                SerialTransform(direction, n, serial.re.data(), serial.im.data());
                ASSERT_EQ(tabled.re, serial.re)
                    << n << " direction " << static_cast<int>(direction);
                ASSERT_EQ(tabled.im, serial.im)
                    << n << " direction " << static_cast<int>(direction);
            }
        }
    }
}

// SampleSpectrum writes 0-based lines, so line k is compared with RealFFT's 1-based slot k+1.
TEST(SampleSpectrumTest, ComplexLinesAreRealFFTsToTheBitAtEverySize) {
    for (int n = 2; n <= 65536; n *= 2) {
        const auto x = RandomSignal(n, 21u + n);
        std::vector<std::int16_t> samples;
        std::vector<double> direct(n + 1), directIm(n + 1);
        for (int t = 0; t < n; ++t) {
            // Random values up to ±1000 times 32 give at most ±32000, which stays inside int16.
            samples.push_back(static_cast<std::int16_t>(x[t].real() * 32));
            direct[t + 1] = samples.back();
        }
        RealFFT(n, direct.data(), directIm.data());
        std::vector<double> re(n + 1), im(n + 1);
        SampleSpectrum(SpectrumKind::Complex, 0, n, samples.data(), re.data(), im.data());
        for (int k = 0; k < n / 2; ++k) {
            ASSERT_EQ(re[k], direct[k + 1]) << n << " line " << k;
            ASSERT_EQ(im[k], directIm[k + 1]) << n << " line " << k;
        }
        EXPECT_EQ(re[n / 2 + 1], direct[n / 2 + 1]) << n;  // the unscaled Nyquist sum
    }
}

// In both the linear and the decibel case, Magnitude must give the same magnitudes as
// MagnitudePhase, with the imaginary output zeroed instead of holding a phase.
TEST(SampleSpectrumTest, MagnitudeIsThePolarMagnitudeWithoutThePhase) {
    const auto x = RandomSignal(4096, 5u);
    std::vector<std::int16_t> samples;
    for (const auto& v : x)
        samples.push_back(static_cast<std::int16_t>(v.real() * 30));
    for (int decibel : {0, 1}) {
        std::vector<double> re(4097), im(4097), polarRe(4097), polarIm(4097);
        SampleSpectrum(SpectrumKind::Magnitude, decibel, 4096, samples.data(), re.data(),
                       im.data());
        SampleSpectrum(SpectrumKind::MagnitudePhase, decibel, 4096, samples.data(), polarRe.data(),
                       polarIm.data());
        for (int k = 0; k < 2048; ++k) {
            ASSERT_EQ(re[k], polarRe[k]) << k;
            ASSERT_EQ(im[k], 0.0);
        }
    }
}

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
    // im is only m+3 long: RealFFT writes im up to m+1, so im[m+2] is the guard just past the
    // output.
    std::vector<double> re(n + 2, kGuard), im(m + 3, kGuard);
    for (int t = 0; t < n; ++t)
        re[t + 1] = x[t].real();
    RealFFT(n, re.data(), im.data());

    // Pi is 3.1415926 in the untangling step, so lines carry an error of about
    // 5e-8 of the signal's scale.
    const double tolerance = 30000.0 * 1e-6;
    // The mean is the zero-frequency line divided by n, not by n/2.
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

// Exactly `line` cycles fit in n samples, so the sine falls on a single spectrum line. The 0.3 rad
// phase keeps it from being a pure sine or a pure cosine term.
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
                // Power is the squared amplitude: 5000² = 25e6.
                EXPECT_NEAR(pre[k], 25e6, 5000.0) << line;
            } else {
                ASSERT_LT(re[k], 0.5) << "line " << line << " leaks into " << k;
            }
            // Power returns no phase, so the imaginary output is zero on every line.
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

// Silence is floored at -80 dB on every line for both MagnitudePhase and Power.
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
    // The same samples through Complex with decibel flag 1 must match flag 0 exactly.
    SampleSpectrum(SpectrumKind::Complex, 1, 1024, samples.data(), dbRe.data(), dbIm.data());
    EXPECT_EQ(re, dbRe);
    EXPECT_EQ(im, dbIm);
    EXPECT_NEAR(std::hypot(re[10], im[10]), 300.0, 0.5);
}

TEST(ToDecibelTest, FloorsAtMinus80) {
    // ToDecibel is 20·log10(x) with a floor. 20·log10(1e-4) = -80, so inputs at or below 1e-4,
    // zero and negatives all give -80. 10 gives 20, and 25e6 gives about 147.96.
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

// ToPolar overwrites re with the magnitude and im with the phase in degrees. (3, 4) gives 5 and
// about 53.13°. (-1, -0.0) must give +180°, just as (-1, 0) does.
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
