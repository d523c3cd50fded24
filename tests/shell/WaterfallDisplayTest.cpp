#include "shell/WaterfallDisplay.h"
#include "spectral/SpectrumHistory.h"

#include <gtest/gtest.h>

#include "core/Numeric.h"
#include "shell/RedrawView.h"
#include "sources/Generator.h"
#include "support/DisplayTest.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

using SpectrumArrayTest = test::DisplayTest;

TEST_F(SpectrumArrayTest, EmptyHistoryShowsAxesLabelsAndSeventyFlatLines) {
    instrument.copyColumnCount = 3;
    instrument.copyTable[1][1] = 42.0;
    Draw(SpectrumArray);
    std::vector<std::string> texts;
    for (const PlotLabel& label : view.canvas().labels)
        texts.push_back(label.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"10240", "0", "11025", "0.185760"}));
    EXPECT_EQ(view.canvas().labels[3].x, 280);
    EXPECT_EQ(view.canvas().labels[3].y, 170);
    // Row r lies on y = 450 - 4r from x = 80 + 3r for 500 pixels.
    EXPECT_EQ(RedRows(300).size(), 70u);
    EXPECT_EQ(RedRows(300).front(), 450 - 69 * 4);
    EXPECT_EQ(RedRows(300).back(), 450);
    EXPECT_EQ(view.canvas().Pixel(80, 400), 0x000000u);  // magnitude axis
    // The curve table keeps the display drawn before.
    EXPECT_EQ(instrument.copyColumnCount, 3);
    EXPECT_EQ(instrument.copyTable[1][1], 42.0);
}

TEST_F(SpectrumArrayTest, PushesOnlyWhileShownAndShiftsRowsBack) {
    GenerateWaveform(22050, SineWave, 5000, 500, 0, std::span(instrument.ch1Samples).first(4096));
    instrument.displayMode = WaveForm;
    PushSpectrumHistory();
    EXPECT_EQ(instrument.spectrumHistory[0][23], 0.0f);

    instrument.displayMode = SpectrumArray;
    PushSpectrumHistory();
    const float peak = instrument.spectrumHistory[0][23];
    EXPECT_GT(peak, 2000.0f);                                // 500 Hz falls between lines 23 and 24
    instrument.spectrumHistory[HistoryRows - 1][5] = 77.0f;  // about to drop out
    GenerateWaveform(22050, SineWave, 5000, 2000, 0, std::span(instrument.ch1Samples).first(4096));
    PushSpectrumHistory();
    EXPECT_EQ(instrument.spectrumHistory[1][23], peak);
    EXPECT_GT(instrument.spectrumHistory[0][93], 2000.0f);
    EXPECT_EQ(instrument.spectrumHistory[HistoryRows - 1][5], 0.0f);

    Draw(SpectrumArray);
    // The newest row's peak at line 93 rises about 48 pixels above its base line.
    const int top = TruncToInt(450 - 100 * instrument.spectrumHistory[0][93] / 10240.0);
    EXPECT_NEAR(top, 402, 1);
    EXPECT_EQ(view.canvas().Pixel(80 + 93, top), 0xFF0000u);
    EXPECT_EQ(view.canvas().Pixel(80 + 93, top - 1), 0xFFFFFFu);
}

TEST_F(SpectrumArrayTest, ChannelChoiceAndMagnitudesAboveFullScale) {
    instrument.displayMode = SpectrumArray;
    for (int i = 0; i < 1024; ++i)
        instrument.ch2Samples[i] = 30000;
    instrument.channelView = 2;
    PushSpectrumHistory();
    EXPECT_EQ(instrument.spectrumHistory[0][0], 30000.0f);
    instrument.channelView = 3;
    PushSpectrumHistory();
    EXPECT_EQ(instrument.spectrumHistory[0][0], 0.0f);  // both: channel 1
    Draw(SpectrumArray);
    // Row 1's line 0 (30000, above full scale) is drawn at the top of its band.
    EXPECT_EQ(view.canvas().Pixel(83, 446 - 100), 0xFF0000u);
}

}  // namespace
}  // namespace kelvane
