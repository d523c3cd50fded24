/*
 * Tests the zoom DFT, which evaluates the transform at evenly spaced points inside a chosen band
 * instead of at FFT lines. It also covers the zoom display and the two parameter dialogs: spectrum
 * level mode and zoom band. ZoomDFT is checked against a direct complex sum and, bit for bit,
 * against SerialZoom's one-frequency recurrence. The display tests set the band in the shared
 * instrument and read labels and the exported table. The parameter tests parse text fields into
 * the instrument and check how they are clamped.
 */
#include "spectral/ZoomSpectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

#include "core/Numeric.h"
#include "shell/RedrawView.h"
#include "spectral/LevelAndBandParameters.h"
#include "support/DisplayTest.h"
#include "support/Instrument.h"
#include "support/Oracle.h"

namespace kelvane {
namespace {

TEST(ZoomDFTTest, MatchesADirectSumAtEveryGridPoint) {
    const auto x = test::SineSamples(1024, 3000.0, 733.3, 22050.0, 1.0);
    std::vector<double> re(64), im(64);
    const double period = 1.0 / 22050;
    // Point i is evaluated at low + i·(high − low)/points, so the high limit itself is never
    // reached: 64 points over 600..900 Hz are 4.6875 Hz apart, the last at 895.3125 Hz.
    ZoomDFT(1024, 64, 600.0, 900.0, period, x.data(), re.data(), im.data());
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 64; ++i) {
        const double theta = 2 * pi * (600.0 + i * 300.0 / 64) * period;
        std::complex<double> sum;
        for (int j = 0; j < 1024; ++j)
            sum += double(x[j]) * std::polar(1.0, j * theta);
        // The same 2/N scaling as the forward FFT.
        sum *= 2.0 / 1024;
        EXPECT_NEAR(re[i], sum.real(), 1e-6) << i;
        EXPECT_NEAR(im[i], sum.imag(), 1e-6) << i;
    }
}

// The one-frequency-at-a-time recurrence the display's numbers come from.
void SerialZoom(int count, int points, double low, double high, double period, const std::int16_t* x,
                double* re, double* im) {
    // 8·atan(1) is 2π, so omega turns a frequency in Hz into radians per sample.
    const double omega = 8.0 * std::atan(1.0) * period;
    const double step = (high - low) * omega / points;
    // Theta starts one step below the low limit, so the first += lands exactly on it.
    double theta = low * omega - step;
    for (int i = 0; i < points; ++i) {
        theta += step;
        double c1 = std::cos(theta), s1 = std::sin(theta);
        double c2 = std::cos(2 * theta), s2 = std::sin(2 * theta);
        // cos(jθ) = 2cosθ·cos((j−1)θ) − cos((j−2)θ), and the same holds for sine. Only the first
        // two terms call cos and sin, and count must be at least 3 because x[2] is read.
        const double k = 2 * c1;
        double sumRe = x[0] + x[1] * c1 + x[2] * c2;
        double sumIm = x[1] * s1 + x[2] * s2;
        for (int j = 3; j < count; ++j) {
            const double cn = k * c2 - c1;
            const double sn = k * s2 - s1;
            sumRe += x[j] * cn;
            sumIm += x[j] * sn;
            c1 = c2;
            c2 = cn;
            s1 = s2;
            s2 = sn;
        }
        re[i] = 2 * sumRe / count;
        im[i] = 2 * sumIm / count;
    }
}

// Several frequencies at once give the serial recurrence's numbers to the bit,
// however many points (groups and the rest).
TEST(ZoomDFTTest, TheSameNumbersAsOneFrequencyAtATime) {
    const auto x = test::SineSamples(1024, 9000.0, 1234.5, 22050.0, 0.3);
    // Point counts on both sides of 8, plus a single point, exercise grouped and leftover
    // frequencies. The bands include a very narrow one and one reaching 11025 Hz.
    for (const int points : {1, 7, 8, 9, 13, 512}) {
        for (const auto& [low, high] : {std::pair{0.0, 1500.0}, std::pair{999.9, 1001.3}, std::pair{5000.0, 11025.0}}) {
            std::vector<double> re(points), im(points), wantRe(points), wantIm(points);
            ZoomDFT(1024, points, low, high, 1.0 / 22050, x.data(), re.data(), im.data());
            SerialZoom(1024, points, low, high, 1.0 / 22050, x.data(), wantRe.data(), wantIm.data());
            for (int i = 0; i < points; ++i) {
                ASSERT_EQ(re[i], wantRe[i]) << points << " points, line " << i;
                ASSERT_EQ(im[i], wantIm[i]) << points << " points, line " << i;
            }
        }
    }
}

TEST(ZoomDFTTest, ASineOnAGridFrequencyShowsItsAmplitude) {
    // 1033.59375 Hz completes 48 cycles in 1024 samples and is point 180 of
    // the 0..2940 Hz grid (step 5.7421875 Hz).
    const auto x = test::SineSamples(1024, 5000.0, 1033.59375, 22050.0, 0.3);
    // 512 points over 0..2940 Hz; point 180 is the on-grid sine, and point 150 is far from it.
    std::vector<double> re(512), im(512);
    ZoomAmplitudeSpectrum(1024, 512, 0.0, 2940.0, 1.0 / 22050, x.data(), re.data(), im.data());
    EXPECT_NEAR(re[180], 5000.0, 2.0);
    EXPECT_LT(re[150], 100.0);
}

using ZoomDisplayTest = test::DisplayTest;

// The default band 0..1500 Hz over 512 points gives a 2.9296875 Hz step, against 21.53 Hz between
// FFT lines, so the zoom peak is expected within one step of 1000 Hz.
TEST_F(ZoomDisplayTest, DefaultBandFindsA1000HzSineCloserThanTheFft) {
    const auto x = test::SineSamples(4096, 5000.0, 1000.0, 22050.0);
    std::copy(x.begin(), x.end(), instrument.ch1Samples);
    Draw(ZoomSpectrum);
    ExpectLabels({
        {360, 20, "Amplitude Spectrum of Channel 1"},
        {360, 290, "Zoom Amplitude Spectrum"},
        {120, 525, "0.000000"},
        {620, 525, "1464.843750"}, // point 500, the right edge of the curve
    });
    // The frequency follows the "1: " prefix on each panel's first peak row.
    const double fft = std::stod(TextAt(640, 50).substr(3));
    const double zoom = std::stod(TextAt(640, 320).substr(3));
    EXPECT_LT(std::fabs(zoom - 1000.0), std::fabs(fft - 1000.0));
    EXPECT_LT(std::fabs(zoom - 1000.0), 2.9296875);
    EXPECT_EQ(instrument.copyColumnCount, 2);
    EXPECT_DOUBLE_EQ(instrument.copyTable[1][0], 22050.0 / 1024);
    EXPECT_DOUBLE_EQ(instrument.copyTable[2][0], 2.9296875);  // the step, not the low limit
}

// With low equal to high the step is 0: every point is the same 440 Hz value, so the curve is flat
// and the exported step is 0.
TEST_F(ZoomDisplayTest, AnEmptyBandListsTheLowLimitWithZeros) {
    const auto x = test::SineSamples(4096, 5000.0, 440.0, 22050.0);
    std::copy(x.begin(), x.end(), instrument.ch1Samples);
    instrument.zoomLowFreq = 440.0;
    instrument.zoomHighFreq = 440.0;
    Draw(ZoomSpectrum);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(TextAt(640, 320 + 46 * k), Format("%d: 440.000000 (Hz)", k + 1));
        EXPECT_EQ(TextAt(640, 340 + 46 * k), "    0.000000");
    }
    EXPECT_EQ(instrument.copyTable[2][0], 0.0);
    EXPECT_EQ(instrument.copyTable[2][1], instrument.copyTable[2][300]);  // flat
}

// Only the upper FFT panel switches to decibels. Channel 2 holds no samples, so its curve lies at
// -80 on the upper panel's bottom row, 250.
TEST_F(ZoomDisplayTest, LogModeDrawsTheUpperPanelOnADecibelAxis) {
    instrument.spectrumLogMode = 1;
    instrument.channelView = 2;
    Draw(ZoomSpectrum);
    ExpectLabels({
        {360, 20, "Amplitude Spectrum of Channel 2"},
        {110, 50, "200"},
        {110, 235, "-20"},
        {110, 320, "10240"}, // the zoom panel stays linear
    });
    EXPECT_EQ(instrument.copyTable[1][3], -80.0);
    EXPECT_EQ(view.canvas().Pixel(300, 250), 0xFF0000u);  // silence on the bottom edge
}

TEST(SpectrumParametersTest, OpenAndSetTheLevelMode) {
    test::ResetInstrument();
    // The mode is the selected radio index, and the dB limit is text.
    SpectrumFields fields = OpenSpectrumFields();
    EXPECT_EQ(fields.mode, 0);
    EXPECT_EQ(fields.dbLimit, "-20");
    SetSpectrumFields({1, "-60"});
    EXPECT_EQ(instrument.spectrumLogMode, 1);
    EXPECT_EQ(instrument.dbLimit, -60);
    EXPECT_EQ(OpenSpectrumFields().mode, 1);
    // Unparsable text gives a limit of 0.
    SetSpectrumFields({0, "letters"});
    EXPECT_EQ(instrument.spectrumLogMode, 0);
    EXPECT_EQ(instrument.dbLimit, 0);
    SetSpectrumFields({-1, "500"});  // no radio selected: linear; no range test
    EXPECT_EQ(instrument.spectrumLogMode, 0);
    EXPECT_EQ(instrument.dbLimit, 500);
    instrument.spectrumLogMode = 7;
    // A stored mode that matches neither radio opens with none selected.
    EXPECT_EQ(OpenSpectrumFields().mode, -1);
    test::ResetInstrument();
}

// The band is clamped to 0..rate/2 using integer halving, so 22051 still gives 11025. A high limit
// below the low limit is raised to it, after the low limit has been clamped.
TEST(ZoomParametersTest, ClampsTheBandToHalfTheSampleRate) {
    test::ResetInstrument();
    const ZoomFields fields = OpenZoomFields();
    EXPECT_EQ(fields.low, "0.000000");
    EXPECT_EQ(fields.high, "1500.000000");
    const struct {
        int rate;
        const char *low, *high;
        double wantLow, wantHigh;
    } cases[] = {
        {22050, "-5", "20000", 0.0, 11025.0},    {22051, "-5", "20000", 0.0, 11025.0},
        {22050, "3000", "1000", 3000.0, 3000.0}, {22050, "12000", "5", 11025.0, 11025.0},
        {22050, "abc", "2e3", 0.0, 2000.0},      {8000, "100.5Hz", "250.25", 100.5, 250.25},
    };
    for (const auto& c : cases) {
        instrument.sampleRate = c.rate;
        SetZoomFields({c.low, c.high});
        EXPECT_EQ(instrument.zoomLowFreq, c.wantLow) << c.low;
        EXPECT_EQ(instrument.zoomHighFreq, c.wantHigh) << c.high;
    }
    test::ResetInstrument();
}

}  // namespace
}  // namespace kelvane
