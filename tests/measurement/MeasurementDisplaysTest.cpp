#include <gtest/gtest.h>

#include <cmath>

#include "core/CommandIds.h"
#include "core/CurveData.h"
#include "core/Primitives.h"
#include "measurement/InstrumentMeasurements.h"
#include "measurement/MeasurementParameters.h"
#include "measurement/MeasurementReport.h"
#include "shell/CommandSet.h"
#include "support/DisplayTest.h"

namespace kelvane {
namespace {

class MeasurementDisplaysTest : public test::DisplayTest {
  protected:
    // Fills a channel: amplitude * sin(2 pi f t + phase), clipped to 16 bits,
    // plus harmonics h of amplitude * 10^(dBc / 20).
    void Fill(std::int16_t* samples, double amplitude, double frequency, double phase = 0,
              std::vector<std::pair<int, double>> harmonics = {}) {
        for (int i = 0; i < instrument.sampleCount; ++i) {
            const double t = static_cast<double>(i) / instrument.sampleRate;
            double v = std::sin(2 * M_PI * frequency * t + phase);
            for (const auto& [h, dbc] : harmonics)
                v += std::pow(10, dbc / 20) * std::sin(2 * M_PI * h * frequency * t);
            samples[i] =
                static_cast<std::int16_t>(std::clamp(std::lround(amplitude * v), -32768L, 32767L));
        }
    }
    // Whether a label's text holds `part`.
    bool Shows(const std::string& part) const {
        for (const PlotLabel& label : view.canvas().labels) {
            if (label.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::string MeterNumbers(int channel) const { return TextAt(150, channel == 1 ? 190 : 470); }
    std::uint32_t ClipLight(int channel) const {
        return view.canvas().Pixel(950, channel == 1 ? 105 : 385);
    }
};

// A peak is held for 2 s of new signal (a redraw of the same signal is no
// time at all), a clip lights and stays lit until the light is clicked.
TEST_F(MeasurementDisplaysTest, MetersHoldPeaksTwoSecondsAndLatchTheClipLightUntilClicked) {
    CurrentPlotView current(view);
    instrument.sampleRate = 8000;
    instrument.sampleCount = 8000;  // 1 s
    instrument.channelView = 3;
    Fill(instrument.ch1Samples, 16384, 1000);
    Fill(instrument.ch2Samples, 50000, 440);  // clipped
    Draw(LevelMeters);
    EXPECT_EQ(MeterNumbers(1).substr(0, 52),
              "RMS -6.02 dBFS    Peak -6.02 dBFS    Hold -6.02 dBFS");
    EXPECT_NE(MeterNumbers(2).find("Peak 0.00 dBFS"), std::string::npos) << MeterNumbers(2);
    EXPECT_EQ(ClipLight(1), RgbOf(Silver));
    EXPECT_EQ(ClipLight(2), RgbOf(Red));

    // Quieter signals, none clipped: the hold stays for 2 s, then falls.
    const char* holds[] = {"Hold -6.02 dBFS", "Hold -6.02 dBFS", "Hold -26."};  // the new peak
    for (int second = 0; second < 3; ++second) {
        Fill(instrument.ch1Samples, 1638.4, 1000, 0.1 * (second + 1));
        Fill(instrument.ch2Samples, 1638.4, 440, 0.1 * (second + 1));
        for (int redraw = 0; redraw < 3; ++redraw) {
            Draw(LevelMeters);
            EXPECT_NE(MeterNumbers(1).find(holds[second]), std::string::npos)
                << "second " << second << ": " << MeterNumbers(1);
            EXPECT_EQ(ClipLight(2), RgbOf(Red));
        }
    }

    EXPECT_EQ(view.canvas().CommandAt(930, 385), 0);  // beside the light
    ASSERT_EQ(view.canvas().CommandAt(950, 385), CmdResetMeters);
    ASSERT_TRUE(RunCommand(CmdResetMeters));  // what a click on it runs
    EXPECT_EQ(ClipLight(2), RgbOf(Silver));
    Fill(instrument.ch2Samples, 50000, 440);  // the next clip lights it again
    Draw(LevelMeters);
    EXPECT_EQ(ClipLight(2), RgbOf(Red));
    // The data copy is the table of the levels.
    EXPECT_EQ(DataCopyText(view.canvas(), instrument),
              MeasurementTable(MeasureInstrumentSignal(false), true));
}

// The distortion analyser shows the measurements of the shown channel, its
// harmonics as bars and the residual's spectrum; its data copy is the
// table measure prints. A silent channel says so.
TEST_F(MeasurementDisplaysTest, DistortionAnalyserShowsTheChannelsMeasurements) {
    instrument.sampleRate = 48000;
    instrument.sampleCount = 48000;
    instrument.channelView = 1;
    Fill(instrument.ch1Samples, 16384, 997.3, 0, {{2, -60}, {3, -80}});
    Draw(DistortionAnalyser);
    EXPECT_EQ(TextAt(130, 60), "997.3000 Hz");
    EXPECT_EQ(TextAt(130, 104), "-6.021 dBFS");
    EXPECT_EQ(LabelAt(130, 60)->pixels, 26);
    const PlotAxes& harmonics = view.canvas().axes.at(0);
    ASSERT_EQ(harmonics.markValue.size(), 9u);
    EXPECT_NEAR(harmonics.markValue[0], -60, 0.1);
    EXPECT_NEAR(harmonics.markValue[1], -80, 0.1);
    // The residual's spectrum rises at the second harmonic.
    const PlotAxes& residual = view.canvas().axes.at(1);
    EXPECT_TRUE(residual.xLog);
    const auto peak = std::max_element(residual.markValue.begin(), residual.markValue.end());
    EXPECT_NEAR(residual.markX[static_cast<std::size_t>(peak - residual.markValue.begin())],
                2 * 997.3, 3);
    EXPECT_EQ(DataCopyText(view.canvas(), instrument),
              MeasurementTable(MeasureInstrumentSignal(false)));

    instrument.channelView = 2;
    Draw(DistortionAnalyser);
    EXPECT_EQ(TextAt(130, 60), "-");
    EXPECT_TRUE(Shows("the channel is silent"));
}

// "Set" of the measurement dialog stores both fields or, when one is
// refused, neither.
TEST_F(MeasurementDisplaysTest, MeasurementParametersAreSetTogetherOrNotAtAll) {
    EXPECT_EQ(OpenMeasurementFields().length, "65536");
    EXPECT_EQ(SetMeasurementFields({" 4096 ", "1000.5"}), std::nullopt);
    EXPECT_EQ(instrument.measureLength, 4096);
    EXPECT_EQ(instrument.measureFundamental, 1000.5);
    const auto refused = SetMeasurementFields({"8192", "-3"});
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("0..1000000 Hz"), std::string::npos) << *refused;
    EXPECT_EQ(instrument.measureLength, 4096);
    EXPECT_TRUE(SetMeasurementFields({"10", "0"}).has_value());
    EXPECT_EQ(instrument.measureFundamental, 1000.5);
}

}  // namespace
}  // namespace kelvane
