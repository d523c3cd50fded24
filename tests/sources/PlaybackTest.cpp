/*
 * Tests the playing command and the recording and playing dialogs against a fake player and host.
 * PlayingCommand writes the current signal as a WAV file into a private runtime directory and
 * hands that file to the player. With looping on, a second call stops the player instead, and
 * playingActive counts only looped playback. The dialog functions turn instrument settings into
 * text and index fields, and write them back under range rules.
 */
#include "sources/Playback.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/InstrumentState.h"
#include "sources/RecordingParameters.h"
#include "support/FakeAudio.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"
#include "support/TempDir.h"
#include "support/WaveFiles.h"

namespace kelvane {
namespace {

class PlaybackTest : public test::InstrumentTest {
  protected:
    // Points XDG_RUNTIME_DIR at the temporary directory, so PlaybackFilePath resolves to
    // runtime/kelvane/temp.wav and nothing outside the test is written.
    void SetUp() override {
        InstrumentTest::SetUp();
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    }
    test::TempDir runtime;
    test::FakeHost host;
    test::FakeAudio audio;
};

TEST_F(PlaybackTest, ALoopWritesTheSignalToThePrivateFileAndTheNextPlayingStopsIt) {
    instrument.sampleCount = 300;
    instrument.sampleRate = 8000;
    instrument.ch1Samples[299] = 1234;
    PlayingCommand();
    const std::string path = (runtime.path() / "kelvane" / "temp.wav").string();
    EXPECT_EQ(PlaybackFilePath(), path);
    // The directory must carry owner permissions only, with no group or other bits.
    EXPECT_EQ(std::filesystem::status(runtime.path() / "kelvane").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    ASSERT_EQ(audio.player.plays.size(), 1u);
    EXPECT_EQ(audio.player.plays[0].path, path);
    EXPECT_TRUE(audio.player.plays[0].loop);
    EXPECT_EQ(instrument.playingActive, 1);
    const auto written = test::ReadBackWave(path);
    EXPECT_EQ(written.header.channels, 1);
    EXPECT_EQ(written.header.sampleRate, 8000);
    EXPECT_EQ(written.ch1.size(), 300u);
    EXPECT_EQ(written.ch1[299], 1234);

    // Removing the file first shows that the stopping call does not write it again.
    std::filesystem::remove(path);
    PlayingCommand();  // stops, writes nothing
    EXPECT_EQ(instrument.playingActive, 0);
    EXPECT_EQ(audio.player.stops, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PlaybackTest, SinglePlaysOfBothChannelsNeverCountAsPlaying) {
    instrument.playLoop = 0;
    instrument.playChannels = 2;
    std::strcpy(instrument.playDevice, "USB Audio Line Out");
    instrument.ch2Samples[0] = -5;
    PlayingCommand();
    // Without looping, playingActive stays 0, so each call writes and plays afresh instead of
    // stopping.
    PlayingCommand();  // a second single play writes and plays again
    ASSERT_EQ(audio.player.plays.size(), 2u);
    EXPECT_FALSE(audio.player.plays[1].loop);
    EXPECT_EQ(audio.player.plays[1].device, "USB Audio Line Out");
    EXPECT_EQ(instrument.playingActive, 0);
    const auto written = test::ReadBackWave(PlaybackFilePath());
    EXPECT_EQ(written.header.channels, 2);
    EXPECT_EQ(written.ch2[0], -5);
}

TEST_F(PlaybackTest, APlayerThatRefusesIsReportedAndNothingCountsAsPlaying) {
    audio.player.failPlay = "Invalid sample rate";
    PlayingCommand();
    // The player's error text gets the prefix "Cannot play: " and goes to the host as a message.
    EXPECT_EQ(host.messages, std::vector<std::string>{"Cannot play: Invalid sample rate"});
    EXPECT_EQ(instrument.playingActive, 0);
}

TEST(AudioParametersTest, RecordingAndPlayingDialogsOpenAndSetByTheRules) {
    test::ResetInstrument();
    test::FakeAudio audio;
    std::strcpy(instrument.recordDevice, "USB Audio Line In");
    RecordingFields recording = OpenRecordingFields();
    EXPECT_EQ(recording.source, 0);
    EXPECT_EQ(recording.work, 0);
    EXPECT_EQ(recording.sampleRate, "22050");
    EXPECT_EQ(recording.length, "4096");
    EXPECT_EQ(recording.devices, audio.inputs);
    // Index 1 is the place of the stored device name in audio.inputs; index 0 stands for the
    // default device.
    EXPECT_EQ(recording.device, 1);
    const struct {
        const char *rate, *length;
        int wantRate, wantLength;
    } cases[] = {{"50", "5000", 100, 5120},
                 {"44100", "300000", 44100, 200000},
                 {"x", "204800", 100, 204800},
                 {"8000", "0", 8000, 0}};
    // Rates below 100 or that do not parse become 100. A length of 300000 becomes 200000, 5000
    // becomes 5120, and 0 stays 0.
    for (const auto& c : cases) {
        recording.sampleRate = c.rate;
        recording.length = c.length;
        SetRecordingFields(recording);
        EXPECT_EQ(instrument.recordSampleRate, c.wantRate) << c.rate;
        EXPECT_EQ(instrument.recordLength, c.wantLength) << c.length;
    }
    recording.source = 1;
    recording.work = 1;
    recording.device = 0;  // the default device: no name stored
    SetRecordingFields(recording);
    // Source 1 selects both channels, and work 1 selects a single recording.
    EXPECT_EQ(instrument.recordChannels, 2);
    EXPECT_EQ(instrument.recordSingle, 1);
    EXPECT_STREQ(instrument.recordDevice, "");

    PlayingFields playing = OpenPlayingFields();
    EXPECT_EQ(playing.source, 0);
    // The playing dialog opens on looped playback of one channel, at the signal's rate and count,
    // on device 0.
    EXPECT_EQ(playing.work, 1);
    EXPECT_EQ(playing.sampleRate, "22050");
    EXPECT_EQ(playing.sampleCount, "4096");
    EXPECT_EQ(playing.device, 0);
    playing.source = 1;
    playing.work = 0;
    playing.device = 1;
    SetPlayingFields(playing);
    EXPECT_EQ(instrument.playChannels, 2);
    EXPECT_EQ(instrument.playLoop, 0);
    EXPECT_STREQ(instrument.playDevice, "USB Audio Line Out");
    // A source or work of -1, meaning no radio chosen, falls back to one channel and no loop.
    playing.source = -1;
    playing.work = -1;
    SetPlayingFields(playing);
    EXPECT_EQ(instrument.playChannels, 1);
    EXPECT_EQ(instrument.playLoop, 0);
    // This test does not use the fixture, so it resets the shared instrument itself and leaves
    // defaults for later tests.
    test::ResetInstrument();
}

}  // namespace
}  // namespace kelvane
