#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/Process.h"
#include "support/TempDir.h"
#include "support/WaveFiles.h"

namespace kelvane {
namespace {

using test::RunCli;
using test::RunProcess;

// The line spacing of the instrument's 1024-point spectrum at 44100 Hz.
constexpr double kLine = 44100.0 / 1024;

// The frequency of the peak row "N: F (Hz)" among `labels` at (640, y).
double PeakAt(const std::string& labels, int y) {
    std::istringstream lines(labels);
    std::string line;
    const std::string position = "640\t" + std::to_string(y) + "\t0\t";
    while (std::getline(lines, line)) {
        if (!line.starts_with(position)) continue;
        const std::string text = line.substr(position.size());
        return std::stod(text.substr(text.find(':') + 1));
    }
    return -1.0;
}

// Tests with real sound: the instrument plays into the test sound server's
// null sink and records its monitor (scripts/with-sound-server.sh, which the
// test script runs the tests under).
class AudioCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("PULSE_SERVER") == nullptr) {
            GTEST_SKIP() << "needs the test sound server: run through scripts/test.sh";
        }
    }
    // Makes a WAV file with sox; `synth` are sox's synth arguments.
    std::string Tone(const std::string& name, const std::vector<std::string>& format,
                     const std::vector<std::string>& synth) {
        const std::string path = dir.File(name);
        std::vector<std::string> args = {"-n"};
        args.insert(args.end(), format.begin(), format.end());
        args.push_back(path);
        args.push_back("synth");
        args.insert(args.end(), synth.begin(), synth.end());
        const auto made = RunProcess("sox", args);
        EXPECT_EQ(made.status, 0) << made.err;
        return path;
    }
    test::TempDir dir;
};

TEST_F(AudioCliTest, AToneThePlayerLoopsIsRecordedBackOnItsLine) {
    const std::string tone = Tone("tone.wav", {"-r", "44100", "-c", "1", "-b", "16"},
                                  {"2", "sine", "1000", "vol", "0.5"});
    test::BackgroundProcess player(KELVANE_CLI,
                                   {"play", tone, "--set", "playLoop=1", "--seconds", "20"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the loop is under way
    const std::string out = dir.File("heard.wav");
    const auto heard = RunCli({"record", out, "--set", "recordSampleRate=44100", "--frames", "3",
                               "--display", "amplitude", "--labels", "-"});
    ASSERT_EQ(heard.status, 0) << heard.err;
    EXPECT_NEAR(PeakAt(heard.out, 50), 1000.0, kLine);
    const auto written = test::ReadBackWave(out);
    EXPECT_EQ(written.header.channels, 1);
    EXPECT_EQ(written.header.sampleRate, 44100);
    EXPECT_EQ(written.header.frameCount, 4096);
}

TEST_F(AudioCliTest, StereoKeepsEachChannelsTone) {
    const std::string tones = Tone("pair.wav", {"-r", "44100", "-c", "2", "-b", "16"},
                                   {"2", "sine", "1000", "sine", "2500", "vol", "0.5"});
    test::BackgroundProcess player(KELVANE_CLI,
                                   {"play", tones, "--set", "playLoop=1", "--seconds", "20"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto heard = RunCli({"record", dir.File("pair-heard.wav"), "--set", "recordChannels=2",
                               "--set", "recordSampleRate=44100", "--frames", "3", "--set",
                               "channelView=3", "--display", "amplitude", "--labels", "-"});
    ASSERT_EQ(heard.status, 0) << heard.err;
    EXPECT_NEAR(PeakAt(heard.out, 50), 1000.0, kLine);   // channel 1's first peak
    EXPECT_NEAR(PeakAt(heard.out, 320), 2500.0, kLine);  // channel 2's
    EXPECT_EQ(test::ReadBackWave(dir.File("pair-heard.wav")).header.channels, 2);
}

// Each frame is taken and drawn as it is complete: none is passed over.
TEST_F(AudioCliTest, EveryFrameIsTakenAsItArrives) {
    const auto heard = RunCli({"record", dir.File("frames.wav"), "--frames", "6", "--timing"});
    ASSERT_EQ(heard.status, 0) << heard.err;
    EXPECT_TRUE(
        heard.err.starts_with("kelvane-cli record: 6 frames, 0 passed over; completion "
                              "to display "))
        << heard.err;
}

// A device that goes away while in use: a sound server of the test's own,
// whose only device (a null sink and its monitor) is unloaded once the
// stream runs; with no other device to move the stream to, the server ends it.
// `kind` is "source-outputs" for a recording, "sink-inputs" for a playback.
test::ProcessResult RunUntilTheDeviceGoes(const std::string& kind,
                                          const std::vector<std::string>& args) {
    const std::string script = R"sh(
        kind=$1
        shift
        before=$(pactl list short "$kind" | wc -l)
        timeout 60 "$@" &
        pid=$!
        for _ in $(seq 200); do
            [ "$(pactl list short "$kind" | wc -l)" -gt "$before" ] && break
            sleep 0.05
        done
        sleep 0.5
        pactl unload-module module-null-sink
        wait $pid
    )sh";
    std::vector<std::string> shellArgs = {KELVANE_TESTS_DIR "/../scripts/with-sound-server.sh",
                                          "bash",
                                          "-c",
                                          script,
                                          "sh",
                                          kind,
                                          KELVANE_CLI};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return RunProcess("bash", shellArgs);
}

// The activity stops by itself (60 s of work were asked for), names the
// device and keeps what was recorded.
TEST_F(AudioCliTest, ADeviceThatGoesAwayStopsTheActivityWithItsReason) {
    const std::string out = dir.File("cut.wav");
    const auto recorded =
        RunUntilTheDeviceGoes("source-outputs", {"record", out, "--frames", "300"});
    EXPECT_EQ(recorded.status, 1) << recorded.err;
    EXPECT_NE(recorded.err.find("Recording stopped: the PulseAudio device \"default\" went away: "
                                "it was unplugged, or PulseAudio stopped or removed it."),
              std::string::npos)
        << recorded.err;
    EXPECT_NE(recorded.err.find("frames; the last is written"), std::string::npos) << recorded.err;
    EXPECT_EQ(test::ReadBackWave(out).header.frameCount, 4096);

    const std::string tone =
        Tone("loop.wav", {"-r", "22050", "-c", "1", "-b", "16"}, {"1", "sine", "440"});
    const auto played = RunUntilTheDeviceGoes(
        "sink-inputs", {"play", tone, "--set", "playLoop=1", "--seconds", "60"});
    EXPECT_EQ(played.status, 1) << played.err;
    EXPECT_NE(played.err.find("Playing stopped: the PulseAudio device \"default\" went away"),
              std::string::npos)
        << played.err;
}

// A rate the device refuses is named with the rates it takes.
TEST_F(AudioCliTest, ARefusedRateListsTheRatesTheDeviceTakes) {
    const auto result =
        RunCli({"record", dir.File("none.wav"), "--set", "recordSampleRate=1000000"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("Record Buffer Error.\nInvalid sample rate: the PulseAudio device "
                              "\"default\" refuses 1000000 Hz; it takes 8000, 11025, "),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(" or 192000 Hz. Choose one of them in Recording Parameters."),
              std::string::npos)
        << result.err;
}

// Goertzel power of `frequency` in samples [from, from + count).
double PowerAt(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count,
               double frequency, double rate) {
    const double w = 2 * M_PI * frequency / rate;
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + count && i < samples.size(); ++i) {
        const double s = samples[i] + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const auto n = static_cast<double>(count);
    return (s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / (n * n);
}

TEST_F(AudioCliTest, APlayOnceIsHeardToItsLastSamples) {
    // 0.6 s of 440 Hz, then 0.3 s of 3000 Hz to the very end of the file.
    const std::string file = Tone("ending.wav", {"-r", "44100", "-c", "1", "-b", "16"},
                                  {"0.6", "sine", "440", "vol", "0.5", ":", "synth", "0.3",
                                   "sine", "3000", "vol", "0.5"});
    // One frame of 4.6 s records the whole playback.
    const std::string out = dir.File("long.wav");
    test::BackgroundProcess recorder(
        KELVANE_CLI, {"record", out, "--set", "recordSampleRate=44100", "--set",
                      "recordLength=204800", "--set", "recordSingle=1", "--frames", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const auto played = RunCli({"play", file});
    ASSERT_EQ(played.status, 0) << played.err;
    for (int i = 0; i < 200 && recorder.Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto recorded = test::ReadBackWave(out);
    ASSERT_EQ(recorded.header.frameCount, 204800);
    // Count the 10 ms stretches where the 3000 Hz tone stands out.
    int loud = 0;
    for (std::size_t at = 0; at + 441 <= recorded.ch1.size(); at += 441) {
        if (PowerAt(recorded.ch1, at, 441, 3000, 44100) > 1e6) ++loud;
    }
    EXPECT_GE(loud, 29) << "of 30 stretches of the last tone";
    EXPECT_LE(loud, 31);
}

TEST_F(AudioCliTest, AnUnknownDeviceIsAClearErrorListingTheDevices) {
    const std::string out = dir.File("none.wav");
    const auto result = RunCli({"record", out, "--set", "recordDevice=no such card"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("Init DirectSound Error.\nno input device is named \"no such "
                              "card\"; the devices are \""),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    const auto play = RunCli({"play", out});
    EXPECT_EQ(play.status, 2);
}

// Without any sound device (no server, an ALSA set-up whose only device is a
// card that is not there) the instrument says so and records nothing; it needs
// no test server. (An ALSA set-up with no device at all makes PortAudio 19.6
// abort in its own start-up.)
TEST(AudioWithoutDevicesTest, RecordingWithoutAnyDeviceFailsCleanly) {
    test::TempDir dir;
    const std::string config = dir.File("asound.conf");
    std::ofstream(config) << "pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n";
    const std::string out = dir.File("none.wav");
    const auto result = RunProcess(
        "env", {"-u", "PULSE_SERVER", "ALSA_CONFIG_PATH=" + config, "XDG_RUNTIME_DIR=" + dir.File("run"),
                KELVANE_CLI, "record", out});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("Init DirectSound Error.\nthere is no input device: ALSA lists no "
                              "input device. Plug in a microphone or line input"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("recording did not start"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// The system's own ALSA set-up without a sound server: PortAudio's search
// loads ALSA's plugins and unloads them. Whatever the machine has, the run
// ends without a leak report (in the sanitizer build the plugins stay loaded,
// so what they hold is not mistaken for ours).
TEST(AudioWithoutDevicesTest, TheSystemsAlsaSetUpWithoutAServerLeavesNoLeakReport) {
    test::TempDir dir;
    const auto result = RunProcess(
        "env", {"-u", "PULSE_SERVER", "-u", "ALSA_CONFIG_PATH",
                "XDG_RUNTIME_DIR=" + dir.File("run"), KELVANE_CLI, "record", dir.File("r.wav")});
    EXPECT_TRUE(result.status == 0 || result.status == 2) << result.err;
    EXPECT_EQ(result.err.find("LeakSanitizer"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace kelvane
