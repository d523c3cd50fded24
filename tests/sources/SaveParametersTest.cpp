/*
 * Tests the save dialog's steps. OpenSaveFields fills text fields from the current signal.
 * WithWavExtension settles the file name. ClampSaveStretch turns start and end text into a start
 * and a count held to the signal. SaveSignal writes that stretch of the chosen source as a WAV
 * file and returns nullopt or an error text.
 */
#include "sources/SaveParameters.h"

#include <gtest/gtest.h>

#include "sources/WaveFile.h"
#include "support/Instrument.h"
#include "support/TempDir.h"
#include "support/WaveFiles.h"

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
    // By default both channels are saved, over the whole signal from 0 to its sample count.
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
    // Only a three-letter extension on the last path part counts. "my.signal" and the dot in
    // "run.1" still get .wav, and an empty name becomes just ".wav".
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
    // With the 4096-sample signal, start clamps into 0..4095, except that exactly 4096 gives a
    // count of 0. An end past the signal stops at 4096, so 10..99999 gives 4086. An end at or
    // before start, empty, or not a plain number gives one sample.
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
    // The stretch 100..110 is ten frames, 100 through 109.
    const SaveStretch stretch = ClampSaveStretch("100", "110");
    ASSERT_EQ(SaveSignal(dir.File("two.wav"), SaveCH2, stretch), std::nullopt);
    ASSERT_EQ(SaveSignal(dir.File("both.wav"), SaveBoth, stretch), std::nullopt);
    // No radio chosen: channel 1.
    ASSERT_EQ(SaveSignal(dir.File("none.wav"), 7, stretch), std::nullopt);

    const auto two = test::ReadBackWave(dir.File("two.wav"));
    ASSERT_EQ(two.result, 1);
    EXPECT_EQ(two.header.channels, 1);
    EXPECT_EQ(two.header.sampleRate, 8000);
    EXPECT_EQ(two.header.frameCount, 10);
    // Channel 2 saved alone becomes the only channel of a mono file, so it reads back as ch1.
    EXPECT_EQ(two.ch1[0], -100);
    EXPECT_EQ(two.ch1[9], -109);
    const auto both = test::ReadBackWave(dir.File("both.wav"));
    EXPECT_EQ(both.header.channels, 2);
    EXPECT_EQ(both.ch1[3], 103);
    EXPECT_EQ(both.ch2[3], -103);
    EXPECT_EQ(test::ReadBackWave(dir.File("none.wav")).ch1[9], 109);
    // A directory that does not exist yields an error text instead of nullopt.
    EXPECT_NE(SaveSignal(dir.File("missing/dir.wav"), SaveBoth, stretch), std::nullopt);
}

TEST_F(SaveParametersTest, AStretchBeyondTheBuffersIsHeldToThem) {
    test::TempDir dir;
    instrument.ch1Samples[ChannelCapacity - 1] = 42;
    // The count is cut where the channel buffers end, which leaves just the last sample.
    ASSERT_EQ(SaveSignal(dir.File("end.wav"), SaveCH1, {ChannelCapacity - 1, 1000000}),
              std::nullopt);
    const auto end = test::ReadBackWave(dir.File("end.wav"));
    EXPECT_EQ(end.ch1, std::vector<std::int16_t>{42});
    // A negative start and end give an empty stretch, which still writes a valid file with zero
    // frames.
    ASSERT_EQ(SaveSignal(dir.File("none.wav"), SaveBoth, {-5, -7}), std::nullopt);
    EXPECT_EQ(test::ReadBackWave(dir.File("none.wav")).header.frameCount, 0);
}

}  // namespace
}  // namespace kelvane
