#include "platform/audio/PortAudioSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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
    ASSERT_TRUE(player.Play(dir.File("short.wav"), true, "", reason)) << reason;
    EXPECT_TRUE(player.Playing());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // past the file's 100 ms
    EXPECT_TRUE(player.Playing());  // a loop goes on
    ASSERT_TRUE(player.Play(dir.File("short.wav"), false, "", reason)) << reason;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (player.Playing() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(player.Playing());  // a single play ends by itself
    player.Stop();
    EXPECT_FALSE(player.Play(dir.File("missing.wav"), false, "", reason));
    EXPECT_NE(reason.find("missing.wav"), std::string::npos) << reason;
}

}  // namespace
}  // namespace kelvane
