#include "measurement/AnalyserDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/CommandIds.h"
#include "core/CurveData.h"
#include "core/Readout.h"
#include "measurement/AnalyserParameters.h"
#include "measurement/AnalyserSpectra.h"
#include "measurement/Calibration.h"
#include "shell/CommandSet.h"
#include "support/DisplayTest.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

class AnalyserDisplayTest : public test::DisplayTest {
  protected:
    // Both channels: a sine of `amplitude` at `frequency` Hz on channel 1,
    // half of it on channel 2.
    void Tone(double amplitude, double frequency) {
        for (int i = 0; i < instrument.sampleCount; ++i) {
            const double v = amplitude * std::sin(2 * M_PI * frequency * i / instrument.sampleRate);
            instrument.ch1Samples[i] = static_cast<std::int16_t>(std::lround(v));
            instrument.ch2Samples[i] = static_cast<std::int16_t>(std::lround(v / 2));
        }
    }
    // The rows of the data table, split into cells.
    std::vector<std::vector<std::string>> Table() {
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(DataCopyText(view.canvas(), instrument));
        std::string line;
        while (std::getline(lines, line)) {
            std::vector<std::string> cells;
            std::istringstream fields(line);
            std::string cell;
            while (std::getline(fields, cell, '\t'))
                cells.push_back(cell);
            rows.push_back(cells);
        }
        return rows;
    }
    const AnalyserSpectra& Spectra() { return UpdateAnalyserSpectra(view.Memory()); }
};

TEST_F(AnalyserDisplayTest, TheDataTableNamesItsColumnsAndHasARowPerLine) {
    instrument.sampleCount = 8192;
    instrument.sampleRate = 8192;
    instrument.analyserFftSize = 1024;
    instrument.channelView = 3;
    Tone(16384, 1000);  // on line 125
    Draw(Analyser);
    const auto rows = Table();
    ASSERT_EQ(rows.size(), 1u + 513u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"frequency_Hz", "ch1_dBFS", "ch2_dBFS"}));
    EXPECT_EQ(rows[1 + 125][0], "1000.000");
    EXPECT_EQ(rows[1 + 125][1], "-6.021");   // 20 log10(1/2)
    EXPECT_EQ(rows[1 + 125][2], "-12.041");  // half of it
    EXPECT_EQ(TextAt(962, 66), "CH1 peak: 1000.00 Hz, -6.02 dBFS");
    // The curve table is left as the last design display left it.
    EXPECT_EQ(instrument.copyColumnCount, 0);
}

// The read-out gives the frequency on the log axis, the level, and the
// nearest line of each channel.
TEST_F(AnalyserDisplayTest, TheReadoutNamesTheNearestLineOfEachChannel) {
    instrument.sampleCount = 8192;
    instrument.sampleRate = 8192;
    instrument.analyserFftSize = 1024;
    instrument.channelView = 3;
    Tone(16384, 1000);
    Draw(Analyser);
    const PlotAxes& axes = view.canvas().axes.at(0);
    EXPECT_TRUE(axes.xLog);
    EXPECT_EQ(axes.xLeft, 10);
    EXPECT_EQ(axes.xRight, 4096);
    // 1000 Hz on a log axis from 10 to 4096 Hz across 880 pixels.
    const int x = 90 + static_cast<int>(std::lround(880 * std::log(100.0) / std::log(409.6)));
    const std::string text = ReadoutAt(view.canvas(), x, 300).value_or("");
    EXPECT_EQ(text.substr(0, 6), "f = 10") << text;
    EXPECT_NE(text.find("| nearest 1000 Hz: CH1 -6.02"), std::string::npos) << text;
    EXPECT_NE(text.find(" dBFS, CH2 -12.04"), std::string::npos) << text;
}

// Peak hold keeps the highest level of each line until it is reset;
// exponential averaging folds in each new signal at 1/averages.
TEST_F(AnalyserDisplayTest, PeakHoldAndExponentialAveragingRememberWhatCameBefore) {
    test::FakeHost host;
    const CurrentPlotView current(view);
    instrument.sampleCount = 4096;
    instrument.sampleRate = 4096;
    instrument.analyserFftSize = 1024;
    instrument.analyserPeakHold = 1;
    instrument.analyserAveraging = 1;
    instrument.analyserAverages = 4;
    Tone(16384, 512);  // on line 128
    Draw(Analyser);
    const double loud = Spectra().channels[0].levels[128];
    EXPECT_NEAR(loud, -6.02, 0.01);
    Tone(4096, 512);  // 12 dB quieter
    Draw(Analyser);
    const ChannelLevels& after = Spectra().channels[0];
    EXPECT_NEAR(after.held[128], loud, 1e-9);  // held
    // Four segments of the quieter signal, each weighing 1/4, over the loud average.
    const double loudPower = std::pow(10, loud / 10), quietPower = std::pow(10, -18.06 / 10);
    double expected = loudPower;
    for (int s = 0; s < 7; ++s)
        expected += (quietPower - expected) / 4;
    EXPECT_NEAR(after.levels[128], 10 * std::log10(expected), 0.02);
    Draw(Analyser);  // the same signal again adds nothing
    EXPECT_NEAR(Spectra().channels[0].levels[128], 10 * std::log10(expected), 0.02);
    RunCommand(CmdResetPeakHold);
    EXPECT_NEAR(Spectra().channels[0].held[128], Spectra().channels[0].levels[128], 1e-9);
    EXPECT_EQ(TextAt(512, 32),
              "Hann window, 1024 points (4 Hz a line), exponential average (1/4), 14 segments, "
              "peak hold");
}

TEST_F(AnalyserDisplayTest, CalibrationIsInterpolatedInLogFrequencyAndMalformedFilesAreRefused) {
    const auto parsed = ParseCalibration(
        "\"Sens Factor =-1.6dB\n* comment\n# more\n\n100\t-2\n1000 0, 0.5\n10000 6\n");
    const Calibration* c = std::get_if<Calibration>(&parsed);
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->ResponseAt(50), -2);  // flat below the first point
    EXPECT_DOUBLE_EQ(c->ResponseAt(100), -2);
    EXPECT_NEAR(c->ResponseAt(std::sqrt(100.0 * 1000)), -1, 1e-12);  // half way in log frequency
    EXPECT_NEAR(c->ResponseAt(std::sqrt(1000.0 * 10000)), 3, 1e-12);
    EXPECT_DOUBLE_EQ(c->ResponseAt(20000), 6);  // flat above the last
    const struct {
        const char* text;
        const char* says;
    } refused[] = {
        {"100 -2\nhello\n", "line 2: expected \"frequency_Hz response_dB\", not \"hello\""},
        {"100 -2\n50 1\n", "line 2: the frequencies must rise"},
        {"0 1\n", "line 1: the frequency must be above 0 Hz"},
        {"* only comments\n", "no \"frequency_Hz response_dB\" line"},
    };
    for (const auto& r : refused) {
        const auto result = ParseCalibration(r.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << r.text;
        EXPECT_NE(std::get<std::string>(result).find(r.says), std::string::npos)
            << std::get<std::string>(result);
    }

    // The dialog refuses a malformed file and changes nothing; a good one
    // lowers the levels by the response at each line.
    test::TempDir dir;
    std::ofstream(dir.File("bad.txt")) << "20 1\n1k 2\n";
    AnalyserFields fields = OpenAnalyserFields();
    fields.calibrationFile = dir.File("bad.txt");
    fields.fftSize = 1024;
    const auto refusal = SetAnalyserFields(fields);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->find("line 2"), std::string::npos) << *refusal;
    EXPECT_EQ(instrument.analyserFftSize, 8192);
    EXPECT_STREQ(instrument.calibrationFile, "");
    std::ofstream(dir.File("mic.txt")) << "10 3\n100000 3\n";
    fields.calibrationFile = dir.File("mic.txt");
    fields.calibrationOffset = " 94 ";
    ASSERT_EQ(SetAnalyserFields(fields), std::nullopt);
    instrument.sampleCount = 8192;
    instrument.sampleRate = 8192;
    Tone(16384, 1000);
    Draw(Analyser);
    EXPECT_NEAR(Spectra().channels[0].levels[125], -6.0206 - 3 + 94, 1e-3);
    EXPECT_STREQ(view.canvas().axes.at(0).yUnit, "dB SPL");
}

// The settings are held to what the dialog offers, whatever the state holds.
TEST_F(AnalyserDisplayTest, FieldsOutsideTheirRulesAreHeldToThem) {
    instrument.analyserFftSize = 1000;
    instrument.analyserWindow = 99;
    instrument.analyserRangeDb = -5;
    instrument.sampleRate = 0;
    Draw(Analyser);
    const AnalyserSettings& s = Spectra().settings;
    EXPECT_EQ(s.size, 1024);
    EXPECT_EQ(s.window, 4);
    EXPECT_EQ(s.rangeDb, 1);
    EXPECT_EQ(s.sampleRate, 1);
}

}  // namespace
}  // namespace kelvane
