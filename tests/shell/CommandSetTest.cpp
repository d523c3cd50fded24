/*
 * Runs commands through RunCommand against the shared instrument state, with a view that counts
 * how many redraws reach it. The tests check the display modes and channel choices, scrolling
 * stopped at the last full window, zoom and amplitude steps, fitting the level to the peak,
 * saturation at the int limits, unknown ids being refused, and that no redraw happens while no
 * view is attached.
 */
#include "shell/CommandSet.h"

#include <gtest/gtest.h>

#include "core/CommandIds.h"
#include "shell/RedrawView.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

// Counts the redraws that reach it.
class CountingView : public PlotView {
  public:
    PlotCanvas& OffscreenCanvas() override { return canvas; }
    // Only counts presents, so the tests can see which commands redraw and how often.
    void Present(const PlotCanvas&) override { ++presented; }
    PlotCanvas canvas{1024, 720};
    int presented = 0;
};

class CommandSetTest : public test::InstrumentTest {
  protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        // Attaching the view lets commands reach Present, while the redraw test detaches it again.
        instrument.plotView = &view;
    }
    // Fails at the first refused command, naming its id.
    void Run(int id, int times = 1) {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(RunCommand(id)) << id;
    }
    CountingView view;
};

TEST_F(CommandSetTest, DisplayAndChannelCommandsSetTheModeAndRedraw) {
    const std::pair<int, int> displays[] = {
        {CmdWaveformEstimator, 1}, {CmdOrbitAnalysis, 2},     {CmdPowerSpectrum, 3},
        {CmdAmplitudeSpectrum, 4}, {CmdWaveformAmplitude, 5}, {CmdSpectrumArray, 6},
        {CmdDigitalFiltering, 7},  {CmdEnvelopeFiltering, 8}, {CmdOctave11, 9},
        {CmdOctave13, 10},         {CmdWaveletLine, 11},      {CmdWaveletColor, 12},
        {CmdCrossCorrelation, 13}, {CmdCorrelationCH1, 14},   {CmdCorrelationCH2, 15},
        {CmdZoomSpectrum, 16},     {CmdWaveForm, 0},
    };
    int redraws = 0;
    for (const auto& [id, mode] : displays) {
        Run(id);
        EXPECT_EQ(instrument.displayMode, mode) << id;
        // Each display command redraws exactly once.
        EXPECT_EQ(view.presented, ++redraws) << id;
    }
    Run(CmdChannel2);
    EXPECT_EQ(instrument.channelView, 2);
    Run(CmdChannelBoth);
    EXPECT_EQ(instrument.channelView, 3);
    Run(CmdChannel1);
    EXPECT_EQ(instrument.channelView, 1);
    Run(CmdRefresh);
    // The three channel commands and Refresh add one redraw each, four in all.
    EXPECT_EQ(view.presented, redraws + 4);
}

// Windows are 1024 samples wide and each step moves 256. The offset stops at sampleCount - 1024
// and stays 0 when no full window exists: 2048 samples stop at 1024, while 1000 and 1024 never
// move.
TEST_F(CommandSetTest, MoveRightStopsAtTheLastFullWindow) {
    const struct {
        int samples;
        std::vector<int> offsets;
    } cases[] = {
        {4096, {256, 512, 768, 1024, 1280}},
        {2048, {256, 512, 768, 1024, 1024}},
        {1000, {0, 0, 0, 0, 0}},
        {1024, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        instrument.displayOffset = 0;
        instrument.sampleCount = c.samples;
        for (int expected : c.offsets) {
            Run(CmdMoveRight);
            EXPECT_EQ(instrument.displayOffset, expected) << c.samples;
        }
    }
    instrument.sampleCount = 4096;
    instrument.displayOffset = 0;
    Run(CmdMoveRight, 20);
    // Twenty steps would reach 5120, but 4096 - 1024 = 3072 stops them.
    EXPECT_EQ(instrument.displayOffset, 3072);
    Run(CmdMoveLeft, 11);
    // Eleven steps left from 3072 leave 3072 - 2816 = 256, and two more would pass 0, so the
    // offset clamps there.
    EXPECT_EQ(instrument.displayOffset, 256);
    Run(CmdMoveLeft, 2);
    EXPECT_EQ(instrument.displayOffset, 0);
}

TEST_F(CommandSetTest, EnlargeCompressScaleAndReset) {
    Run(CmdEnlarge);
    // Enlarge never takes the step below 1.
    EXPECT_EQ(instrument.displayStep, 1);
    EXPECT_EQ(view.presented, 1);
    Run(CmdCompress, 5);
    EXPECT_EQ(instrument.displayStep, 6);
    Run(CmdEnlarge);
    EXPECT_EQ(instrument.displayStep, 5);

    Run(CmdScaleDown, 2);
    // Each Scale Down multiplies by 0.8, so two give 0.64, and Scale Up divides by 0.8 once again.
    EXPECT_DOUBLE_EQ(instrument.amplitudeScale, 0.64);
    Run(CmdScaleUp);
    EXPECT_DOUBLE_EQ(instrument.amplitudeScale, 0.8);
    instrument.displayOffset = 512;
    Run(CmdResetView);
    EXPECT_EQ(instrument.displayStep, 1);
    EXPECT_EQ(instrument.displayOffset, 0);
    EXPECT_EQ(instrument.amplitudeScale, 1.0);
}

// Fit Level takes the shown channels' peak up to a readable level, scale 1;
// Default Level brings back +-10240. A silent signal has no level to fit.
TEST_F(CommandSetTest, FitLevelFitsTheShownChannelsPeakAndDefaultLevelRestoresIt) {
    test::FakeHost host;
    instrument.sampleCount = 100;
    instrument.ch2Samples[10] = -31000;
    const struct {
        int peak, channelView, level;
    } cases[] = {{3000, 1, 3000},   {3001, 1, 4000},   {1, 1, 1},         {119, 1, 120},
                 {20000, 1, 20000}, {20001, 1, 25000}, {32767, 1, 32768}, {-32768, 1, 32768},
                 {3000, 3, 32768},  {3000, 2, 32768},  {26000, 1, 30000}};
    for (const auto& c : cases) {
        instrument.ch1Samples[50] = static_cast<std::int16_t>(c.peak);
        instrument.channelView = c.channelView;
        instrument.amplitudeScale = 0.8;
        const int before = view.presented;
        Run(CmdFitLevel);
        EXPECT_EQ(instrument.amplitudeFullScale, c.level) << c.peak << " on view " << c.channelView;
        EXPECT_EQ(instrument.amplitudeScale, 1.0);
        EXPECT_EQ(view.presented, before + 1);
    }
    Run(CmdDefaultLevel);
    EXPECT_EQ(instrument.amplitudeFullScale, 10240);

    instrument.ch1Samples[50] = 0;
    instrument.channelView = 1;
    Run(CmdFitLevel);
    // A silent shown channel leaves the level unchanged and reports this through the host's status
    // line instead.
    EXPECT_EQ(instrument.amplitudeFullScale, 10240);
    EXPECT_EQ(host.statuses,
              std::vector<std::string>{"The signal is silent: there is no level to fit."});
}

TEST_F(CommandSetTest, ViewArithmeticSaturatesAtTheIntLimits) {
    instrument.displayStep = 2147483647;
    Run(CmdCompress);
    EXPECT_EQ(instrument.displayStep, 2147483647);
    instrument.displayStep = -2147483647 - 1;
    Run(CmdEnlarge);
    // Enlarge on the lowest int still lands at the minimum step of 1 instead of wrapping.
    EXPECT_EQ(instrument.displayStep, 1);
    instrument.displayOffset = 2147483647;
    instrument.sampleCount = 2147483647;
    Run(CmdMoveRight);
    // The right limit is computed from sampleCount without overflow, giving INT_MAX - 1024.
    EXPECT_EQ(instrument.displayOffset, 2147483647 - 1024);
    instrument.displayOffset = -2147483647 - 1;
    Run(CmdMoveLeft);
    EXPECT_EQ(instrument.displayOffset, 0);
}

TEST_F(CommandSetTest, UnknownNumbersAreRefusedAndEveryMenuCommandIsKnown) {
    EXPECT_FALSE(RunCommand(12345));
    EXPECT_FALSE(IsCommand(32819));
    for (int id : {CmdRecording, CmdStopAll, CmdNetParameters, CmdHelp, CmdAbout}) {
        EXPECT_TRUE(IsCommand(id)) << id;
    }
}

TEST_F(CommandSetTest, RedrawsBeforeTheFirstPaintAreSkipped) {
    // With no view attached, commands still change the mode, but no present happens.
    instrument.plotView = nullptr;
    Run(CmdPowerSpectrum);
    EXPECT_EQ(instrument.displayMode, 3);
    EXPECT_EQ(view.presented, 0);
}

}  // namespace
}  // namespace kelvane
