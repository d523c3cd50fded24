#include "sources/SaveParameters.h"

#include <gtest/gtest.h>

#include "sources/WaveFile.h"
#include "support/Instrument.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using SaveParametersTest = test::InstrumentTest;

TEST_F(SaveParametersTest, OpensWithTheSignalAndTheWholeStretchOfBothChannels) {
    instrument.sampleRate = 44100;
    instrument.sampleCount = 8192;
    const SaveFields fields = OpenSaveFields();
    EXPECT_EQ(fields.sampleRate, "44100");
    EXPECT_EQ(fields.sampleCount, "8192");
    EXPECT_EQ(fields.start, "0");
    EXPECT_EQ(fields.end, "8192");
    EXPECT_EQ(fields.source, SaveBoth);
}

TEST_F(SaveParametersTest, ChosenNamesGetWavUnlessTheyHaveAThreeLetterExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"signal", "signal.wav"},
        {"signal.dat", "signal.dat"},
        {"my.signal", "my.signal.wav"},
        {"/tmp/a.wav", "/tmp/a.wav"},
        {"x", "x.wav"},
        {"", ".wav"},
        {"/data/run.1/trace", "/data/run.1/trace.wav"},
    };
    for (auto [chosen, path] : cases)
        EXPECT_EQ(WithWavExtension(chosen), path) << chosen;
}

TEST_F(SaveParametersTest, StartAndEndAreClampedToTheSignal) {
    const struct {
        const char* start;
        const char* end;
        int wantStart, wantCount;
    } cases[] = {
        {"0", "4096", 0, 4096},    {"100", "50", 100, 1},     {"-5", "10", 0, 10},
        {"5000", "6000", 4095, 1}, {"4096", "4096", 4096, 0}, {"abc", "100", 0, 100},
        {"10", "99999", 10, 4086}, {" 12 ", "20x", 12, 1},    {"4095", "", 4095, 1},
    };
    for (const auto& c : cases) {
        const SaveStretch stretch = ClampSaveStretch(c.start, c.end);
        EXPECT_EQ(stretch.start, c.wantStart) << c.start << ".." << c.end;
        EXPECT_EQ(stretch.count, c.wantCount) << c.start << ".." << c.end;
    }
}

TEST_F(SaveParametersTest, SavesTheChosenSourceAndStretch) {
    test::TempDir dir;
    for (int i = 0; i < 4096; ++i) {
        instrument.ch1Samples[i] = static_cast<std::int16_t>(i);
        instrument.ch2Samples[i] = static_cast<std::int16_t>(-i);
    }
    instrument.sampleRate = 8000;
    const SaveStretch stretch = ClampSaveStretch("100", "110");
    ASSERT_EQ(SaveSignal(dir.File("two.wav"), SaveCH2, stretch), 1);
    ASSERT_EQ(SaveSignal(dir.File("both.wav"), SaveBoth, stretch), 1);
    ASSERT_EQ(SaveSignal(dir.File("none.wav"), 7, stretch), 1);  // no radio chosen: channel 1

    std::vector<std::int16_t> a(20, 0), b(20, 0);
    int channels = 0, rate = 0, frames = 0;
    ASSERT_EQ(ReadWaveFile(dir.File("two.wav"), channels, rate, frames, 20, a.data(), b.data()), 1);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(rate, 8000);
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(a[0], -100);
    EXPECT_EQ(a[9], -109);
    ASSERT_EQ(ReadWaveFile(dir.File("both.wav"), channels, rate, frames, 20, a.data(), b.data()),
              1);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(a[3], 103);
    EXPECT_EQ(b[3], -103);
    ASSERT_EQ(ReadWaveFile(dir.File("none.wav"), channels, rate, frames, 20, a.data(), b.data()),
              1);
    EXPECT_EQ(a[9], 109);
    EXPECT_EQ(SaveSignal(dir.File("missing/dir.wav"), SaveBoth, stretch), -1);
}

}  // namespace
}  // namespace kelvane
