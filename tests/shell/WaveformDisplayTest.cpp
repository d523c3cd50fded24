/*
 * Tests DrawWaveform. Each test sets instrument fields, and Draw clears a 1024 by 720 white canvas
 * and draws through a Plot with a fresh DisplayMemory. The checks look at the text labels, the red
 * pixel rows in a column and the export in copyTable and copyColumnCount. The grid runs over 600
 * columns from x = 120, and one channel's level runs from y = 50 to 450 with zero at 250, 200
 * pixels for 10240.
 */
#include "shell/WaveformDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Plot.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

// The curve colour; RedRows finds the curve by matching it exactly.
constexpr std::uint32_t kRed = 0xFF0000;

class WaveformDisplayTest : public test::InstrumentTest {
  protected:
    void Draw() {
        canvas.Reset(0xFFFFFF);
        // A new DisplayMemory on each draw means nothing carries from one Draw call to the next
        // through it.
        DisplayMemory memory;
        Plot plot{canvas, InstrumentCurves(), memory};
        DrawWaveform(plot);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const PlotLabel& label : canvas.labels)
            texts.push_back(label.text);
        return texts;
    }
    // Rows of red pixels in column x.
    std::vector<int> RedRows(int x) const {
        std::vector<int> rows;
        for (int y = 0; y < canvas.height(); ++y) {
            if (canvas.Pixel(x, y) == kRed) rows.push_back(y);
        }
        return rows;
    }
    PlotCanvas canvas{1024, 720};
};

TEST_F(WaveformDisplayTest, StartDisplayIsAFlatLineOfTheZeroSignal) {
    Draw();
    // Labels come in order: title, zero level, plus and minus full scale, start time, end time.
    // 0.02721 is 600 positions / 22050 Hz = 0.0272109 s.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"WaveForm of Channel 1", "0", "10240", "-10240",
                                                 "0", "0.02721"}));
    EXPECT_EQ(canvas.labels[0].x, 400);
    EXPECT_EQ(canvas.labels[0].align, 1);
    EXPECT_EQ(canvas.labels[3].y, 435);
    EXPECT_EQ(canvas.labels[5].x, 720);
    // Each of the 600 columns holds exactly one red pixel on the zero row. Column 720 is past the
    // grid and holds none.
    for (int x = 120; x < 720; ++x)
        ASSERT_EQ(RedRows(x), std::vector<int>{250}) << x;
    EXPECT_TRUE(RedRows(720).empty());
    EXPECT_EQ(instrument.copyColumnCount, 1);
    EXPECT_DOUBLE_EQ(instrument.copyTable[1][0], 1.0 / 22050);
}

// A 20000 peak is about twice the 10240 full scale, so the curve must stay pinned to rows 50 and
// 450 and reach both many times.
TEST_F(WaveformDisplayTest, ClipsPeaksToTheGridEdges) {
    for (int i = 0; i < 4096; ++i) {
        instrument.ch1Samples[i] = static_cast<std::int16_t>(20000 * std::sin(i * 0.05));
    }
    Draw();
    int top = 0, bottom = 0;
    for (int x = 120; x < 720; ++x) {
        for (int y : RedRows(x)) {
            ASSERT_GE(y, 50);
            ASSERT_LE(y, 450);
            top += y == 50;
            bottom += y == 450;
        }
    }
    EXPECT_GT(top, 10);
    EXPECT_GT(bottom, 10);
    // The export keeps the unclipped samples.
    EXPECT_EQ(instrument.copyTable[1][31], instrument.ch1Samples[31]);
}

TEST_F(WaveformDisplayTest, ScaleChangesTheLevelLabels) {
    instrument.amplitudeScale = 1.25;
    Draw();
    // Full scale labels follow 10240 * amplitudeScale: 1.25 gives 12800, and 0.64 gives 6553.6,
    // truncated to 6553.
    EXPECT_EQ(canvas.labels[2].text, "12800");
    EXPECT_EQ(canvas.labels[3].text, "-12800");
    instrument.amplitudeScale = 0.64;
    Draw();
    EXPECT_EQ(canvas.labels[2].text, "6553");
}

TEST_F(WaveformDisplayTest, StepAndOffsetPickSamplesAndTimeLabels) {
    for (int i = 0; i < 4096; ++i)
        instrument.ch1Samples[i] = static_cast<std::int16_t>(i);
    instrument.displayStep = 2;
    instrument.displayOffset = 256;
    Draw();
    // The start time is offset * step / rate = 256 * 2 / 22050 = 0.023219. The end is (256 + 600)
    // * 2 / 22050 = 0.077642.
    EXPECT_EQ(canvas.labels[4].text, "0.02322");
    EXPECT_EQ(canvas.labels[5].text, "0.07764");
    EXPECT_EQ(instrument.copyTable[1][1], 514);  // position 1 shows (1 + 256) * 2
    // With step 2, the time between positions doubles to 2 / 22050.
    EXPECT_DOUBLE_EQ(instrument.copyTable[1][0], 2.0 / 22050);
}

TEST_F(WaveformDisplayTest, PositionsBeyondTheSignalAreZero) {
    for (int i = 0; i < 4096; ++i)
        instrument.ch1Samples[i] = 5000;
    instrument.sampleCount = 300;
    Draw();
    EXPECT_EQ(RedRows(300), std::vector<int>{152});  // trunc(250 - 200/10240 * 5000)
    // Position 300 sits at x = 420, so the flat zero line is checked from the next column on.
    for (int x = 421; x < 720; ++x)
        ASSERT_EQ(RedRows(x), std::vector<int>{250}) << x;
    EXPECT_EQ(instrument.copyTable[1][299], 5000);
    EXPECT_EQ(instrument.copyTable[1][300], 0);
    EXPECT_EQ(instrument.copyTable[1][512], 0);
}

TEST_F(WaveformDisplayTest, BothChannelsDrawTwoHalfHeightPlotsAndExportTwoColumns) {
    for (int i = 0; i < 4096; ++i) {
        instrument.ch1Samples[i] = 1024;
        instrument.ch2Samples[i] = -2048;
    }
    instrument.channelView = 3;
    Draw();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"WaveForm of Channel 1", "WaveForm of Channel 2",
                                                 "0", "10240", "-10240", "0", "10240", "-10240",
                                                 "0", "0.02721", "0", "0.02721"}));
    // With both channels each half gets 100 pixels per 10240. 1024 lifts channel 1 ten pixels
    // above its zero at 150, and -2048 drops channel 2 twenty pixels below its zero at 420.
    EXPECT_EQ(RedRows(400), (std::vector<int>{140, 440}));  // 150 - 10, 420 + 20
    EXPECT_EQ(instrument.copyColumnCount, 2);
    EXPECT_EQ(instrument.copyTable[1][5], 1024);
    EXPECT_EQ(instrument.copyTable[2][5], -2048);
}

TEST_F(WaveformDisplayTest, ChannelTwoAloneAndNoSampleRate) {
    instrument.channelView = 2;
    instrument.ch2Samples[1] = 77;
    // With a zero rate the end-time label reads 0.
    instrument.sampleRate = 0;
    Draw();
    EXPECT_EQ(canvas.labels[0].text, "WaveForm of Channel 2");
    EXPECT_EQ(canvas.labels[5].text, "0");
    EXPECT_EQ(instrument.copyTable[1][1], 77);
    // Column 121 is position 1, where the 77 sample lies.
    EXPECT_FALSE(RedRows(121).empty());
}

}  // namespace
}  // namespace kelvane
