/*
 * Tests the octave analysis end to end. WeightingDecibels(curve, mode, frequency) gives a
 * weighting curve in dB for mode 0 and as a linear gain for mode 1, and ComputeOctaveBands turns
 * 4096 samples into 1/1 or 1/3 octave band powers under the instrument's weighting, window and log
 * settings. The Octave displays draw those bands as bars with a text list and export them. The
 * parameter test resets the shared instrument around its edits.
 */
#include "analysis/Octave.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/OctaveParameters.h"
#include "shell/RedrawView.h"
#include "support/DisplayTest.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"
#include "support/Oracle.h"

namespace kelvane {
namespace {

TEST(WeightingTest, CurvesAtTheListedFrequencies) {
    const struct {
        int curve;
        double frequency, decibels;
    } cases[] = {
        {2, 1000, -0.06}, {2, 31.5, -39.55}, {3, 31.5, -16.67},
        {4, 31.5, -3.11}, {4, 16000, -8.59}, {1, 1234, 0.0},
    };
    for (const auto& c : cases) {
        // Mode 1 returns 10^(dB / 20) of mode 0's value; curve 1 is flat at 0 dB.
        EXPECT_NEAR(WeightingDecibels(c.curve, 0, c.frequency), c.decibels, 0.01)
            << c.curve << " at " << c.frequency;
        EXPECT_NEAR(WeightingDecibels(c.curve, 1, c.frequency), std::pow(10, c.decibels / 20),
                    1e-3);
    }
    // At 0 Hz curves 2 to 4 give a floor gain of 0.00001 instead of 0 and curve 1 gives 1;
    // WeightingTable fills entries 1..n with these linear gains, entry 1 at 0 Hz and entry 4 at
    // 300 Hz.
    for (int curve : {2, 3, 4})
        EXPECT_DOUBLE_EQ(WeightingDecibels(curve, 1, 0.0), 0.00001);
    EXPECT_EQ(WeightingDecibels(1, 1, 0.0), 1.0);
    double table[5] = {100.0};
    WeightingTable(2, 4, table);
    EXPECT_EQ(table[1], WeightingDecibels(2, 1, 0.0));
    EXPECT_EQ(table[4], WeightingDecibels(2, 1, 300.0));
}

class OctaveTest : public test::DisplayTest {
  protected:
    void Sine(double amplitude, double frequency) {
        const auto s = test::SineSamples(4096, amplitude, frequency, 22050, 0.7);
        std::copy(s.begin(), s.end(), instrument.ch1Samples);
    }
    static constexpr double kLine = 22050.0 / 4096;
    test::FakeHost fakeHost;
};

TEST_F(OctaveTest, ASineOnALineFillsItsBandAndTheTotal) {
    Sine(3000, 190 * kLine);  // 1022.8 Hz, in the 1000 Hz octave
    const OctaveResult one = ComputeOctaveBands(OneOctaveBands(), instrument.ch1Samples);
    // Band power is the squared amplitude, here 3000^2 = 9e6, and the total is the sum of the
    // bands.
    EXPECT_NEAR(one.bands[5], 9e6, 9e6 * 1e-3);
    double sum = 0.0;
    for (int b = 0; b < 10; ++b)
        sum += one.bands[b];
    EXPECT_NEAR(one.total, sum, 1e-6 * sum);
    EXPECT_NEAR(one.total, one.bands[5], 1e-3 * one.total);
    EXPECT_EQ(one.bands[9], 0.0);  // above the highest line used at 22050 Hz

    instrument.octaveWeighting = 1;  // A
    // Weighting choice 1 uses curve 2, so the band scales by the square of that curve's linear
    // gain at the sine's frequency.
    const double gain = WeightingDecibels(2, 1, 190 * kLine);
    const OctaveResult weighted = ComputeOctaveBands(OneOctaveBands(), instrument.ch1Samples);
    EXPECT_NEAR(weighted.bands[5], 9e6 * gain * gain, 9e6 * 1e-3);

    instrument.octaveWeighting = 0;
    instrument.octaveLogMode = 1;
    Sine(10240, 190 * kLine);
    // In log mode a band holds 20 log10 of its power, 20 log10(10240^2) = 160.4, and an empty band
    // reads the floor of -80.
    const OctaveResult log = ComputeOctaveBands(ThirdOctaveBands(), instrument.ch1Samples);
    EXPECT_NEAR(log.bands[14], 160.4, 0.05);  // 20 log10(10240^2), band "1K"
    EXPECT_EQ(log.bands[27], -80.0);
}

TEST_F(OctaveTest, DcCountsOnlyWithLinearWeighting) {
    for (int i = 0; i < 4096; ++i)
        instrument.ch1Samples[i] = 100;
    EXPECT_NEAR(ComputeOctaveBands(OneOctaveBands(), instrument.ch1Samples).bands[0], 1e4, 1e-6);
    // Choice 3 uses curve 4, whose 0 Hz gain of 0.00001 scales the DC power of 100^2 = 1e4 down to
    // 1e4 * 1e-10 = 1e-6.
    instrument.octaveWeighting = 3;
    EXPECT_NEAR(ComputeOctaveBands(OneOctaveBands(), instrument.ch1Samples).bands[0], 1e-6, 1e-9);
}

TEST_F(OctaveTest, WindowsKeepTheBandEnergyOfASteadySine) {
    // Each window keeps band 5 near 5000^2 = 25e6 within 2% and cuts the leak into band 1 below a
    // thousandth of the rectangular case; OctavePowerBins without a window argument matches
    // Rectangular bin for bin.
    Sine(5000, 1000.0);  // between lines: leaks without a window
    const double rect = ComputeOctaveBands(OneOctaveBands(), instrument.ch1Samples).bands[5];
    std::vector<std::int16_t> copy(instrument.ch1Samples, instrument.ch1Samples + 4096);
    for (int window : {Hann, Hamming, FlatTop}) {
        instrument.octaveWindow = window;
        const OctaveResult r = ComputeOctaveBands(OneOctaveBands(), instrument.ch1Samples);
        EXPECT_NEAR(r.bands[5], 25e6, 25e6 * 0.02) << window;
        EXPECT_LT(r.bands[1], rect * 1e-3) << window;
    }
    instrument.octaveWindow = Rectangular;
    double plain[2048], rectangular[2048];
    OctavePowerBins(copy.data(), plain);
    OctavePowerBins(copy.data(), rectangular, Rectangular);
    for (int i = 1; i < 2048; ++i)
        ASSERT_EQ(plain[i], rectangular[i]);
}

TEST_F(OctaveTest, ThirdOctaveDisplayLayoutAndExport) {
    Sine(8000, 190 * kLine);
    Draw(Octave13);
    ExpectLabels({
        {400, 20, "1/3 Octave Spectrum of Channel 1"},
        {120, 340, "40"},
        {142, 360, "50"},
        {110, 50, "104857600"},
    });
    // The band list runs in three columns 220 pixels apart, rows 20 pixels apart from y 410: bands
    // 0..8, 9..17 and 18..27.
    EXPECT_EQ(TextAt(120, 410).substr(0, 7), "40Hz = ");
    EXPECT_EQ(TextAt(340, 410).substr(0, 8), "315Hz = ");      // bands 9..17 in column 2
    EXPECT_EQ(TextAt(560, 410 + 20 * 9), "20KHz = 0.000000");  // column 3 takes 18..27
    EXPECT_EQ(TextAt(120, 390).substr(0, 15), "Total Energy = ");
    // Band "1K" (14) holds 8000^2: a bar 280 * 64e6 / 104857600 = 170 high,
    // filled green with a maroon border in the linear 1/3 chart.
    const int left = 120 + 22 * 14;
    EXPECT_EQ(view.canvas().Pixel(left + 5, 330 - 170 + 2), 0x04965Cu);
    EXPECT_EQ(view.canvas().Pixel(left, 250), 0x800000u);
    EXPECT_EQ(view.canvas().Pixel(left + 5, 330 - 170), 0x800000u);
    EXPECT_EQ(view.canvas().Pixel(left + 5, 150), 0xFFFFFFu);
    // The export is one column: entry 0 reads 1.0 and band b sits at entry b + 1, so band 14 is at
    // 15 and entry 29 lies past the 28 bands.
    EXPECT_EQ(instrument.copyColumnCount, 1);
    EXPECT_EQ(instrument.copyTable[1][0], 1.0);
    EXPECT_NEAR(instrument.copyTable[1][15], 64e6, 64e6 * 1e-3);
    EXPECT_EQ(instrument.copyTable[1][29], 0.0);
}

TEST_F(OctaveTest, OneOctaveLogDisplayAndItsScale) {
    Sine(8000, 190 * kLine);
    instrument.octaveLogMode = 1;
    instrument.channelView = 2;
    Draw(Octave11);
    // In log mode the axis runs from octaveDbLimit, -20 here, at the bottom to 200 at the top;
    // silent channel 2 puts every band and the total at -80.
    ExpectLabels({
        {400, 20, "1/1 Octave Spectrum  of Channel 2"},
        {110, 50, "200"},
        {110, 320, "-20"},
        {120, 405 + 25, " 63Hz = -80.000000"},
        {120, 380, "Total Energy = -80.000000"}, // channel 2 is silent
    });
    EXPECT_EQ(instrument.copyTable[1][3], -80.0);
}

TEST_F(OctaveTest, ShortSignalsAreReportedAndDrawOnlyTheTitle) {
    // One sample short of the 4096 the bands need: the canvas gets a notice and only the title,
    // and the export keeps its old column count.
    instrument.sampleCount = 4095;
    instrument.copyColumnCount = 4;
    Draw(Octave11);
    // Told after the image is presented, never from inside the redraw.
    EXPECT_TRUE(fakeHost.messages.empty());
    EXPECT_EQ(view.canvas().notices, std::vector<std::string>{"Data Length <4096"});
    ASSERT_EQ(view.canvas().labels.size(), 1u);
    EXPECT_EQ(instrument.copyColumnCount, 4);
}

TEST_F(OctaveTest, ADbLimitAtTheTopDrawsNoBars) {
    Sine(8000, 190 * kLine);
    instrument.octaveLogMode = 1;
    // A limit of 200 equals the top of the axis, so no bar rises above its base and no green pixel
    // appears on the sampled grid.
    instrument.octaveDbLimit = 200;
    Draw(Octave11);
    for (int x = 121; x < 720; x += 13) {
        for (int y = 51; y < 330; y += 7) {
            ASSERT_NE(view.canvas().Pixel(x, y), 0x04965Cu) << x << "," << y;
        }
    }
    EXPECT_EQ(TextAt(110, 320), "200");
}

TEST(OctaveParametersTest, OpenAndSet) {
    test::ResetInstrument();
    OctaveFields fields = OpenOctaveFields();
    EXPECT_EQ(fields.weighting, 0);
    EXPECT_EQ(fields.dbLimit, "-20");
    SetOctaveFields({2, 3, 1, "-60"});
    EXPECT_EQ(instrument.octaveWeighting, 2);
    EXPECT_EQ(instrument.octaveWindow, 3);
    EXPECT_EQ(instrument.octaveLogMode, 1);
    EXPECT_EQ(instrument.octaveDbLimit, -60);
    fields = OpenOctaveFields();
    EXPECT_EQ(fields.window, 3);
    // Negative choices and a non-numeric limit are stored as 0.
    SetOctaveFields({-1, -1, -1, "abc"});
    EXPECT_EQ(instrument.octaveWeighting, 0);
    EXPECT_EQ(instrument.octaveDbLimit, 0);
    test::ResetInstrument();
}

}  // namespace
}  // namespace kelvane
