/*
 * Tests the waveform-statistics routine and the two displays that show a waveform with its
 * statistics. The WaveStatistics tests fill a float buffer and check the mean, mean absolute
 * value, RMS, spread, form and crest factors, kurtosis and peaks, including the degenerate
 * constant and all-zero inputs. The display tests use the DisplayTest fixture: they write samples
 * and settings into the shared instrument, call Draw with a display function, then check text
 * labels at canvas coordinates, single pixels and the copy table each display fills for export.
 */
#include "spectral/EstimatorDisplays.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shell/RedrawView.h"
#include "spectral/WaveStatistics.h"
#include "support/DisplayTest.h"
#include "support/Instrument.h"
#include "support/Oracle.h"

namespace kelvane {
namespace {

TEST(WaveStatisticsTest, SineOverWholePeriods) {
    // The fill value is huge, so if any of it were read it would dominate every statistic; the
    // exact mean and peaks below show that only the 512 values starting at index 100 are used.
    std::vector<float> values(1024, 99999.0f);                     // outside 100..611: ignored
    const auto sine = test::SineSamples(512, 8000.0, 8.0, 512.0);  // 8 periods
    for (int i = 0; i < 512; ++i)
        values[100 + i] = sine[i];
    WaveStatistics s;
    ComputeWaveStatistics(values.data(), s);
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(s.mean, 0.0, 0.01);
    // For a sine of amplitude A the mean absolute value is 2A/π, here 2·8000/3.14159 ≈ 5093.
    EXPECT_NEAR(s.meanAbs, 2 * 8000 / pi, 5.0);
    // The RMS of a sine is A/√2, here 8000/1.41421 ≈ 5657.
    EXPECT_NEAR(s.rms, 8000 / std::sqrt(2.0), 1.0);
    // With a zero mean, the spread about the mean equals the RMS, so standardError is expected to
    // match it.
    EXPECT_NEAR(s.standardError, s.rms, 0.01);
    // The form factor is RMS over mean absolute value: (A/√2)/(2A/π) = π/(2√2) ≈ 1.1107.
    EXPECT_NEAR(s.formFactor, 1.111, 0.002);
    // The crest factor is peak over RMS: 8000/5657 ≈ √2.
    EXPECT_NEAR(s.crestFactor, 1.414, 0.001);
    // Kurtosis here is the mean fourth power over the squared mean square: (3A⁴/8)/(A²/2)² = 1.5
    // for a sine.
    EXPECT_NEAR(s.kurtosis, 1.5, 0.001);
    EXPECT_EQ(s.positivePeak, 8000.0f);
    EXPECT_EQ(s.negativePeak, -8000.0f);
}

// A constant input has no spread, so standardError is 0, and both peaks equal the constant.
TEST(WaveStatisticsTest, ConstantAndSilence) {
    std::vector<float> values(1024, 250.0f);
    WaveStatistics s;
    ComputeWaveStatistics(values.data(), s);
    EXPECT_EQ(s.negativePeak, 250.0f);
    EXPECT_EQ(s.positivePeak, 250.0f);
    EXPECT_EQ(s.mean, 250.0f);
    EXPECT_EQ(s.meanAbs, 250.0f);
    EXPECT_EQ(s.rms, 250.0f);
    EXPECT_EQ(s.standardError, 0.0f);
    EXPECT_EQ(s.formFactor, 1.0f);
    EXPECT_EQ(s.crestFactor, 0.0f);
    // 250⁴/(250²)² = 1, the kurtosis of any nonzero constant.
    EXPECT_FLOAT_EQ(s.kurtosis, 1.0f);

    std::fill(values.begin(), values.end(), 0.0f);
    ComputeWaveStatistics(values.data(), s);
    // An all-zero buffer does not give an RMS of exactly zero; the expected value is small but
    // positive, and the display prints it too.
    EXPECT_NEAR(s.rms, 0.00013975, 1e-8);
    EXPECT_EQ(s.kurtosis, 0.0f);
    EXPECT_EQ(s.crestFactor, 0.0f);
    EXPECT_EQ(s.formFactor, 0.0f);  // no finite value: stored as 0, shown "undefined"
}

using EstimatorDisplaysTest = test::DisplayTest;

// Every sample is 3000, so the curve is flat and the -Peak label shows 3000. The axis runs from
// -10240 to 10240.
TEST_F(EstimatorDisplaysTest, EstimatorShowsTheWaveformAndItsStatistics) {
    for (int i = 0; i < 4096; ++i)
        instrument.ch1Samples[i] = 3000;
    Draw(WaveformEstimator);
    ExpectLabels({
        {400, 20, "WaveForm of Channel 1"},
        {110, 50, "10240"},
        {110, 235, "-10240"},
        {120, 310, "-Peak Value:"},
        {260, 310, "3000"},
        {120, 450, "Crest Factor:"},
        {260, 450, "0"},
        {260, 430, "1"}, // form factor
    });
    // 100·3000/10240 ≈ 29.3, so the flat curve lies on row 120 at every x.
    EXPECT_EQ(view.canvas().Pixel(400, 120), 0xFF0000u);  // trunc(150 - 100 * 3000 / 10240)
    // One channel is shown, so one column is exported. Its row 512 holds the flat sample value.
    EXPECT_EQ(instrument.copyColumnCount, 1);
    EXPECT_EQ(instrument.copyTable[1][512], 3000.0);
}

// No samples are written, so this relies on the fixture leaving channel 1 silent.
TEST_F(EstimatorDisplaysTest, SilenceShowsAnUndefinedFormFactor) {
    Draw(WaveformEstimator);
    ExpectLabels({
        {120, 430, "Form Factor:"},
        {260, 430, "undefined"},
        {260, 390, "0.0001398"}, // RMS of the floored sum of squares
    });
}

// Both channels (view 3) stack two panels with the same time labels. The left label is 256·2/22050
// = 0.02322 s. The right label, 0.07764 s, is (256 + 600)·2/22050.
TEST_F(EstimatorDisplaysTest, StepAndOffsetTimeLabelsInBothLayouts) {
    instrument.displayStep = 2;
    instrument.displayOffset = 256;
    instrument.channelView = 3;
    Draw(WaveformEstimator);
    ExpectLabels({
        {120, 190, "0.02322"},
        {720, 190, "0.07764"},
        {120, 390, "0.02322"},
        {720, 390, "0.07764"},
        {400, 220, "WaveForm of Channel 2"},
        {440, 420, "-Peak Value:"},
        {110, 240, "10240"},
    });
    // Two panels give two exported columns.
    EXPECT_EQ(instrument.copyColumnCount, 2);
    Draw(WaveformAmplitude);
    // In the waveform-over-spectrum layout the same step and offset give (256 + 500)·2/22050 =
    // 0.06857 s at this label.
    EXPECT_EQ(TextAt(620, 255), "0.06857");
}

TEST_F(EstimatorDisplaysTest, WaveformAmplitudeShowsOneChannelAboveItsSpectrum) {
    const auto sine = test::SineSamples(4096, 5000.0, 100 * 22050.0 / 1024, 22050.0);
    std::copy(sine.begin(), sine.end(), instrument.ch1Samples);
    instrument.channelView = 3;  // both: channel 1 is shown
    Draw(WaveformAmplitude);
    ExpectLabels({
        {400, 20, "WaveForm of Channel 1"},
        {400, 290, "Amplitude Spectrum of Channel 1"},
        {640, 50, "-Peak Value:"},
        {640, 300, "Position of Spectrum Peak"},
        {640, 320, "1: 2153.320312 (Hz)"},
    });
    // Peak rows are 46 pixels apart, so the fifth one starts at y = 320 + 184.
    EXPECT_EQ(TextAt(640, 320 + 46 * 4).substr(0, 3), "5: ");
    EXPECT_EQ(TextAt(620, 525), "10766.601562");
    EXPECT_EQ(instrument.copyColumnCount, 2);
    // Row 0 of each exported column holds that column's step: the sample period for the waveform,
    // and the line spacing 22050/1024 for the spectrum.
    EXPECT_DOUBLE_EQ(instrument.copyTable[1][0], 1.0 / 22050);
    EXPECT_EQ(instrument.copyTable[1][7], sine[7]);
    EXPECT_DOUBLE_EQ(instrument.copyTable[2][0], 22050.0 / 1024);
    EXPECT_NEAR(instrument.copyTable[2][100], 5000.0, 1.0);

    // In decibel mode the spectrum axis spans 200 down to -20. Channel 2 holds no samples, so
    // every line sits at the -80 floor.
    instrument.spectrumLogMode = 1;
    instrument.channelView = 2;
    Draw(WaveformAmplitude);
    ExpectLabels({
        {400, 290, "Amplitude Spectrum of Channel 2"},
        {110, 320, "200"},
        {110, 505, "-20"},
    });
    EXPECT_EQ(instrument.copyTable[2][100], -80.0);  // channel 2 is silent
}

}  // namespace
}  // namespace kelvane
