#include "platform/audio/PortAudioSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "sources/CaptureEngine.h"
#include "sources/WaveFile.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

// The real devices of the test sound server, in this process: capture and
// playback started and stopped again and again (run under AddressSanitizer,
// nothing may leak or outlive a stop).
class PortAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("PULSE_SERVER") == nullptr) {
            GTEST_SKIP() << "needs the test sound server: run through scripts/test.sh";
        }
        SetAudio(&system);
    }
    void TearDown() override { SetAudio(nullptr); }
    test::FakeHost host;
    PortAudioSystem system;
};

TEST_F(PortAudioTest, CaptureStartsTakesFramesAndStopsAgainAndAgain) {
    EXPECT_FALSE(system.InputDevices().empty());
    CaptureEngine engine;
    std::vector<std::int16_t> left(2048), right(2048);
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(engine.StartCapture(round % 2 + 1, 44100, 2048), 1) << host.messages.back();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!engine.framePending() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(engine.framePending()) << "round " << round;
        engine.TakeCapturedFrame(left, right);
        EXPECT_EQ(engine.framesTaken(), 1);
        EXPECT_EQ(engine.StopCapture(), 1);
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PortAudioTest, ThePlayerLoopsStopsAndPlaysAgain) {
    test::TempDir dir;
    const std::vector<std::int16_t> samples(4410, 1000);
    ASSERT_EQ(WriteWaveMono(dir.File("short.wav"), 44100, samples), std::nullopt);
    SoundPlayer& player = system.Player();
    std::string reason;
    ASSERT_TRUE(player.Play(dir.File("short.wav"), true, "", reason, {})) << reason;
    EXPECT_TRUE(player.Playing());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // past the file's 100 ms
    EXPECT_TRUE(player.Playing());  // a loop goes on
    ASSERT_TRUE(player.Play(dir.File("short.wav"), false, "", reason, {})) << reason;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (player.Playing() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(player.Playing());  // a single play ends by itself
    player.Stop();
    EXPECT_FALSE(player.Play(dir.File("missing.wav"), false, "", reason, {}));
    EXPECT_NE(reason.find("missing.wav"), std::string::npos) << reason;
}

bool Lists(const std::vector<std::string>& devices, const std::string& name) {
    return std::find(devices.begin(), devices.end(), name) != devices.end();
}

// A device that appears after start-up (here a PCM added to ALSA's set-up,
// as plugging in a card adds one) is listed the next time the list is asked
// for, as the device dialogs ask when they open; while a capture runs the
// list stays as it was and the capture goes on.
TEST_F(PortAudioTest, TheDeviceListIsReadAfreshWhenNothingRuns) {
    test::TempDir dir;
    const char* serverConfig = std::getenv("ALSA_CONFIG_PATH");
    ASSERT_NE(serverConfig, nullptr);
    const std::string config = dir.File("asound.conf");
    std::ofstream(config) << std::ifstream(serverConfig).rdbuf();
    ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    const std::string kept = serverConfig;
    struct Restore {
        std::string path;
        ~Restore() { ::setenv("ALSA_CONFIG_PATH", path.c_str(), 1); }
    } restore{kept};

    EXPECT_FALSE(Lists(system.InputDevices(), "usbmic"));
    CaptureEngine engine;
    ASSERT_EQ(engine.StartCapture(1, 44100, 1024), 1) << host.messages.back();
    std::ofstream(config, std::ios::app)
        << "pcm.usbmic { type pulse\n hint { show on description \"USB mic\" } }\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the list is no longer fresh
    EXPECT_FALSE(Lists(system.InputDevices(), "usbmic"));         // but a capture runs
    std::vector<std::int16_t> left(1024), right(1024);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(
            engine.WaitForFrame(std::chrono::steady_clock::now() + std::chrono::seconds(5)));
        engine.TakeCapturedFrame(left, right);
    }
    engine.StopCapture();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // past a list just read
    EXPECT_TRUE(Lists(system.InputDevices(), "usbmic"));
    EXPECT_TRUE(Lists(system.OutputDevices(), "usbmic"));
    ASSERT_EQ(engine.StartCapture(1, 44100, 1024, "usbmic"), 1) << host.messages.back();
    EXPECT_TRUE(engine.WaitForFrame(std::chrono::steady_clock::now() + std::chrono::seconds(5)));
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace kelvane
