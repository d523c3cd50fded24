#include "spectral/PowerAmplitudeDisplays.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Numeric.h"
#include "shell/RedrawView.h"
#include "spectral/LevelAxis.h"
#include "spectral/PeakList.h"
#include "support/DisplayTest.h"
#include "support/Instrument.h"
#include "support/Oracle.h"

namespace kelvane {
namespace {

constexpr double kLine = 22050.0 / 1024;  // line spacing at the default rate

class SpectrumDisplaysTest : public test::DisplayTest {
  protected:
    // Fills channel 1 (or 2) with a sine exactly on line `line`.
    void Sine(double amplitude, int line, int channel = 1) {
        // A frequency of line·kLine fits a whole number of cycles into each 1024-sample window.
        // The 0.4 rad phase is the last argument.
        const auto samples = test::SineSamples(4096, amplitude, line * kLine, 22050.0, 0.4);
        std::copy(samples.begin(), samples.end(),
                  channel == 1 ? instrument.ch1Samples : instrument.ch2Samples);
    }
};

TEST_F(SpectrumDisplaysTest, AmplitudeOfASineOnALinePeaksAtItsHeightAndHeadsThePeakList) {
    Sine(5000.0, 100);
    Draw(AmplitudeSpectrum);
    ExpectLabels({
        {380, 20, "Amplitude Spectrum of Channel 1"},
        {110, 50, "10240"},
        {110, 435, "0"},
        {620, 455, "10766.601562"},
    });
    EXPECT_EQ(instrument.copyTable[1][0], kLine);  // the line spacing is the curve's step
    // trunc(450 - 400 * 5000 / 10240) = 254, reached by the segments around x = 220.
    EXPECT_EQ(RedRows(220).front(), 254);
    // Each peak takes two rows: the frequency at y and the value 20 pixels below, with peaks 46
    // pixels apart.
    EXPECT_EQ(TextAt(640, 30), "Position of Spectrum Peak");
    EXPECT_EQ(TextAt(640, 50), "1: 2153.320312 (Hz)");
    EXPECT_NEAR(std::stod(TextAt(640, 70)), 5000.0, 1.0);
    EXPECT_EQ(TextAt(640, 50 + 46 * 7).substr(0, 3), "8: ");
    EXPECT_EQ(LabelAt(640, 50 + 46 * 8), nullptr);  // eight rows for one channel
    EXPECT_EQ(instrument.copyColumnCount, 1);
    EXPECT_NEAR(instrument.copyTable[1][100], 5000.0, 1.0);
}

TEST_F(SpectrumDisplaysTest, PowerOnLinearAndDecibelAxes) {
    Sine(5000.0, 100);
    Draw(PowerSpectrum);
    EXPECT_EQ(TextAt(380, 20), "Power Spectrum of Channel 1");
    // The linear power axis tops out at 10240² = 104857600.
    EXPECT_EQ(TextAt(110, 50), "104857600");
    // 400·25e6/104857600 ≈ 95.4, and 450 − 95.4 truncates to row 354.
    EXPECT_EQ(RedRows(220).front(), 354);  // 95 pixels high
    EXPECT_NEAR(instrument.copyTable[1][100], 25e6, 1e4);

    instrument.spectrumLogMode = 1;
    Draw(PowerSpectrum);
    EXPECT_EQ(TextAt(110, 50), "200");
    EXPECT_EQ(TextAt(110, 435), "-20");
    const double db = 20 * std::log10(instrument.copyTable[1][100]);
    // The export holds 20·log10(25e6) ≈ 147.96.
    EXPECT_NEAR(instrument.copyTable[1][100], 147.96, 0.01);
    EXPECT_NEAR(db, 43.4, 0.1);  // the export holds the dB values themselves
    // The decibel axis spans -20..200 over 400 rows: 450 − 400·(147.96 + 20)/220 ≈ 144.6, which
    // truncates to 144.
    EXPECT_EQ(RedRows(220).front(), 144);
    // Empty lines (-80 dB) lie on the bottom edge.
    EXPECT_EQ(RedRows(400), std::vector<int>{450});
}

// With both channels, each panel is 200 rows high: the upper one spans rows 50..250 and the lower
// one rows 320..520. Each channel lists five peaks.
TEST_F(SpectrumDisplaysTest, BothChannelsListFivePeaksEach) {
    Sine(3000.0, 50, 1);
    Sine(6000.0, 200, 2);
    instrument.channelView = 3;
    Draw(AmplitudeSpectrum);
    ExpectLabels({
        {360, 20, "Amplitude Spectrum of Channel 1"},
        {360, 290, "Amplitude Spectrum of Channel 2"},
        {110, 320, "10240"},
        {110, 505, "0"},
        {620, 525, "10766.601562"},
        {640, 300, "Position of Spectrum Peak"},
        {640, 50, "1: 1076.660156 (Hz)"},
        {640, 320, "1: 4306.640625 (Hz)"},
    });
    // The fifth peak row exists; the sixth does not.
    EXPECT_NE(LabelAt(640, 50 + 46 * 4), nullptr);
    EXPECT_EQ(LabelAt(640, 50 + 46 * 5), nullptr);
    EXPECT_EQ(RedRows(170).front(), 191);          // trunc(250 - 200 * 3000 / 10240)
    const std::vector<int> column = RedRows(320);  // channel 1's floor, then channel 2's peak
    ASSERT_GE(column.size(), 2u);
    EXPECT_EQ(column[0], 250);
    // Channel 2's 6000 on the lower panel: 520 − 200·6000/10240 ≈ 402.8, which truncates to row
    // 402.
    EXPECT_EQ(column[1], 402);
    EXPECT_EQ(instrument.copyColumnCount, 2);
    EXPECT_NEAR(instrument.copyTable[2][200], 6000.0, 1.0);
}

// An offset of 4096 moves the whole window past the stored samples. It reads as silence, so the
// curve lies on the floor and every peak slot shows zeros.
TEST_F(SpectrumDisplaysTest, AWindowPastTheSignalIsSilence) {
    Sine(5000.0, 100);
    instrument.displayOffset = 4096;
    Draw(AmplitudeSpectrum);
    for (int x = 120; x < 620; x += 50)
        EXPECT_EQ(RedRows(x), std::vector<int>{450}) << x;
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(TextAt(640, 50 + 46 * k), Format("%d: 0.000000 (Hz)", k + 1));
        EXPECT_EQ(TextAt(640, 70 + 46 * k), "    0.000000");
    }
}

TEST_F(SpectrumDisplaysTest, ExportedLine512IsTheNyquistLine) {
    // Alternating ±700 puts all the energy on the Nyquist line, which the export holds in row 512.
    for (int i = 0; i < 4096; ++i)
        instrument.ch1Samples[i] = i % 2 == 0 ? 700 : -700;
    Draw(AmplitudeSpectrum);
    EXPECT_DOUBLE_EQ(instrument.copyTable[1][512], 700.0);
    EXPECT_NEAR(instrument.copyTable[1][511], 0.0, 1e-6);
    Draw(PowerSpectrum);
    // 700² = 490000; in decibels it is 20·log10(700) ≈ 56.9.
    EXPECT_DOUBLE_EQ(instrument.copyTable[1][512], 490000.0);
    instrument.spectrumLogMode = 1;
    Draw(AmplitudeSpectrum);
    EXPECT_DOUBLE_EQ(instrument.copyTable[1][512], 20 * std::log10(700.0));
}

TEST_F(SpectrumDisplaysTest, ExportMatchesADirectTransformOfTheWindow) {
    const auto samples = test::SineSamples(4096, 4000.0, 1234.5, 22050.0, 0.2);
    std::copy(samples.begin(), samples.end(), instrument.ch1Samples);
    instrument.displayStep = 2;
    instrument.displayOffset = 300;
    Draw(AmplitudeSpectrum);
    std::vector<std::int16_t> window(1024);
    for (int i = 0; i < 1024; ++i) {
        // Step 2 takes every second sample starting at offset 300. Indices at or past 4096 read as
        // zero, as the display does.
        const int j = (i + 300) * 2;
        window[i] = j < 4096 ? samples[j] : 0;
    }
    // Stepping by 2 halves the effective rate, so the line spacing is 22050/2048 ≈ 10.77 Hz.
    EXPECT_EQ(instrument.copyTable[1][0], 22050.0 / 2048);
    for (int k : {1, 57, 113, 114, 256, 400, 511}) {
        EXPECT_NEAR(instrument.copyTable[1][k], std::abs(test::SpectrumLine(window, k)), 1e-3) << k;
    }
}

// When the lower limit is at or above the axis top of 200, every value maps to the bottom edge,
// and the bottom label shows the limit itself.
TEST_F(SpectrumDisplaysTest, DbLimitAtOrAboveTheTopKeepsTheCurveOnTheBottomEdge) {
    Sine(5000.0, 100);
    instrument.spectrumLogMode = 1;
    for (int limit : {200, 350}) {
        instrument.dbLimit = limit;
        Draw(AmplitudeSpectrum);
        for (int x = 120; x < 620; ++x)
            ASSERT_EQ(RedRows(x), std::vector<int>{450}) << x;
        EXPECT_EQ(TextAt(110, 435), std::to_string(limit));
    }
}

TEST(LevelAxisTest, MapsLinearAndDecibelLevels) {
    test::ResetInstrument();
    // The arguments are: decibel or not, the bottom row, and the height in rows. Linear amplitude
    // spans 0..10240, so 5000 gives 450 − 195.3, which truncates to 254.
    const LevelAxis amplitude = AmplitudeAxis(false, 450, 400.0);
    EXPECT_EQ(amplitude.Y(0.0), 450);
    EXPECT_EQ(amplitude.Y(5000.0), 254);
    EXPECT_EQ(amplitude.Y(20000.0), 50);
    EXPECT_EQ(amplitude.Y(-20000.0), 850);  // values are clipped to -top, as the curve's floor
    // In decibels, values below the -20 limit clamp to the bottom row and values above 200 clamp
    // to the top: 90 dB gives 250 − 200·110/220 = 150.
    const LevelAxis db = AmplitudeAxis(true, 250, 200.0);
    EXPECT_EQ(db.Y(-80.0), 250);
    EXPECT_EQ(db.Y(-20.0), 250);
    EXPECT_EQ(db.Y(90.0), 150);
    EXPECT_EQ(db.Y(500.0), 50);
    instrument.amplitudeScale = 30.0;
    // Compared with the default tops 104857600 and 200 seen above, scale 30 multiplies both:
    // 104857600·30 = 3145728000 and 200·30 = 6000.
    EXPECT_EQ(PowerAxis(false, 450, 400.0).TopLabel(), "3145728000");  // beyond 32 bits
    EXPECT_EQ(PowerAxis(true, 450, 400.0).TopLabel(), "6000");
    test::ResetInstrument();
}

TEST(FindSpectrumPeaksTest, ListsStrictLocalMaximaStrongestFirstLowerFrequencyOnTies) {
    std::vector<double> v(512, 1.0);
    v[1] = 900;  // lines 0 and 1 are never peaks
    v[10] = 50;
    v[40] = 80;
    v[60] = 80;  // tie with line 40: listed after it
    v[100] = 30;
    v[101] = 30;  // a plateau is not a strict maximum
    v[300] = 20;
    v[302] = 10;   // within two lines of a larger value: not a candidate
    v[498] = 999;  // beyond line 497
    PeakList peaks;
    FindSpectrumPeaks(v.data(), 2.0, peaks);
    EXPECT_EQ(peaks[0].frequency, 80.0);
    EXPECT_EQ(peaks[0].value, 80.0);
    EXPECT_EQ(peaks[1].frequency, 120.0);
    EXPECT_EQ(peaks[2].frequency, 20.0);
    EXPECT_EQ(peaks[3].frequency, 600.0);
    EXPECT_EQ(peaks[4].frequency, 0.0);
    EXPECT_EQ(peaks[4].value, 0.0);
    EXPECT_EQ(peaks[9].value, 0.0);
}

TEST(FindSpectrumPeaksTest, OnlyValuesAboveZeroAreListed) {
    std::vector<double> v(512, -80.0);
    v[50] = -10.0;
    v[70] = 3.0;
    PeakList peaks;
    FindSpectrumPeaks(v.data(), 1.0, peaks);
    EXPECT_EQ(peaks[0].frequency, 70.0);
    EXPECT_EQ(peaks[1].value, 0.0);
}

}  // namespace
}  // namespace kelvane
