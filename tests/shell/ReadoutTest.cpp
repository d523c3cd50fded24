/*
 * Draws each display on the fixture's view and checks the plot areas it records on the canvas, and
 * the read-out text ReadoutAt gives for a pixel. At turns a missing read-out into "(none)". The
 * worked cases trace each display's geometry; for example, the waveform area runs from x 120 to
 * 720 and from y 50 to 450, and AxesText lists each area as one tab-separated line.
 */
#include "core/Readout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "shell/DisplayRegistry.h"
#include "support/DisplayTest.h"

namespace kelvane {
namespace {

class ReadoutTest : public test::DisplayTest {
  protected:
    std::string At(int x, int y) const { return ReadoutAt(view.canvas(), x, y).value_or("(none)"); }
};

TEST_F(ReadoutTest, EveryDisplayRecordsItsPlotAreasOnTheCanvas) {
    instrument.sampleCount = 8192;  // the octave displays need 4096 samples
    instrument.arrayDepth = 3;
    for (const DisplayEntry& display : Displays()) {
        Draw(display.mode);
        ASSERT_FALSE(view.canvas().axes.empty()) << display.cliName;
        for (const PlotAxes& axes : view.canvas().axes) {
            EXPECT_LT(axes.left, axes.right) << display.cliName;
            EXPECT_LT(axes.top, axes.bottom) << display.cliName;
            // Every area must lie inside the 1024 by 720 view.
            EXPECT_TRUE(axes.left >= 0 && axes.right < 1024 && axes.top >= 0 && axes.bottom < 720)
                << display.cliName;
            // Without mark series, each mark x has one value; with series, every series has
            // exactly one value per mark x.
            if (axes.markSeries.empty()) {
                EXPECT_EQ(axes.markX.size(), axes.markValue.size()) << display.cliName;
            }
            for (const PlotAxes::Series& series : axes.markSeries)
                EXPECT_EQ(axes.markX.size(), series.values.size()) << display.cliName;
        }
    }
}

// The waveform reads the time and the level under the cursor, and the
// sample value of each channel at that time.
TEST_F(ReadoutTest, TheWaveformReadsTimeLevelAndEachChannelsSample) {
    for (int i = 0; i < 1024; ++i) {
        instrument.ch1Samples[i] = static_cast<std::int16_t>(10 * i);
        instrument.ch2Samples[i] = static_cast<std::int16_t>(-i);
    }
    Draw(WaveForm);
    // x 120 is t = 0 and x 720 is 600/22050 s; y 50 is the top level 10240 and y 450 the bottom
    // level -10240, so y 250 reads 0 and x 420, halfway across, reads sample 300.
    EXPECT_EQ(At(120, 50), "t = 0 s, y = 10240 | nearest 0 s: CH1 0, CH2 0");
    EXPECT_EQ(At(420, 250),
              "t = 0.0136054 s, y = 0 | nearest 0.0136054 s: CH1 3000, CH2 -300");  // 300 / 22050
    EXPECT_EQ(At(720, 450),
              "t = 0.0272109 s, y = -10240 | nearest 0.0272109 s: CH1 6000, CH2 -600");
    // x 60 lies left of the area, so there is no read-out.
    EXPECT_EQ(At(60, 250), "(none)");
    // With channelView 3 each channel gets a panel with its own level scale, and displayOffset 100
    // makes x 120 show sample 100.
    instrument.channelView = 3;
    instrument.displayOffset = 100;
    Draw(WaveForm);
    const std::string at100 = " | nearest 0.00453515 s: CH1 1000, CH2 -100";  // position 100
    EXPECT_EQ(At(120, 150), "t = 0.00453515 s, y = 0" + at100);               // channel 1's panel
    EXPECT_EQ(At(120, 320), "t = 0.00453515 s, y = 10240" + at100);           // channel 2's panel
}

TEST_F(ReadoutTest, ASpectrumNamesTheNearestLineAndItsLevel) {
    // A tone on line 100 (100 x 22050 / 1024 Hz).
    for (int i = 0; i < 4096; ++i)
        instrument.ch1Samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 100 * i / 1024.0));
    Draw(AmplitudeSpectrum);
    const double level = instrument.copyTable[1][100];
    EXPECT_NEAR(level, 8000, 1);
    EXPECT_EQ(At(220, 250), "f = 2153.32 Hz, level = 5120 | nearest 2153.32 Hz: " + Format("%.6g", level));
    instrument.spectrumLogMode = 1;
    Draw(AmplitudeSpectrum);
    // With spectrumLogMode the level is read in dB, and y 450 reads -20 dB.
    EXPECT_EQ(At(220, 450).substr(0, 34), "f = 2153.32 Hz, level = -20 dB | n");
}

TEST_F(ReadoutTest, OctaveBarsAreNamedByTheirBandsCentre) {
    instrument.sampleCount = 4096;
    Draw(Octave11);
    // Bar 3 of the 1/1 octave display: 60 pixels a bar from x = 120.
    EXPECT_EQ(At(120 + 60 * 3 + 30, 330), "band = 3.5, level = 0 | nearest band centre 250 Hz: 0");
    Draw(Octave13);
    // Bar 15 of the 1/3 octave display ("1.2K"): 22 pixels a bar.
    EXPECT_EQ(At(120 + 22 * 15 + 11, 330),
              "band = 15.5, level = 0 | nearest band centre 1250 Hz: 0");
}

TEST_F(ReadoutTest, TheOrbitReadsBothChannels) {
    Draw(OrbitAnalysis);
    // The first point reads zero on both channels; the second reads full scale, 10240, on both.
    EXPECT_EQ(At(400, 270), "CH1 = 0, CH2 = 0");
    EXPECT_EQ(At(600, 70), "CH1 = 10240, CH2 = 10240");
}

TEST_F(ReadoutTest, AxesTextListsEveryArea) {
    Draw(WaveForm);
    // The x range ends at 600/22050 = 0.0272109 s and the y range spans ±10240, matching the
    // waveform read-outs above.
    EXPECT_EQ(AxesText(view.canvas()),
              "120\t50\t720\t450\t0\t0.027210884353741496\t-10240\t10240\tt\ts\ty\t\t601\n");
}

}  // namespace
}  // namespace kelvane
