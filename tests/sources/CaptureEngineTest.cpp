/*
 * Tests CaptureEngine against a fake audio device and a fake host that collects messages.
 * StartCapture opens the device, sizes a ring of three frame-sized blocks and starts a capture
 * thread. The thread stages at most one complete frame at a time, which TakeCapturedFrame copies
 * out, splitting interleaved stereo into two channels. liveInput receives samples as soon as they
 * arrive. Because the thread runs on its own, tests poll with short sleeps, and they also cover
 * failure messages, a prompt stop, a restart and FindDevice's name matching.
 */
#include "sources/CaptureEngine.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "support/FakeAudio.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

using Samples = std::vector<std::int16_t>;

// Values first, first + 1, ... for one block.
Samples Ramp(int count, int first) {
    Samples samples(static_cast<std::size_t>(count));
    std::iota(samples.begin(), samples.end(), static_cast<std::int16_t>(first));
    return samples;
}

class CaptureEngineTest : public ::testing::Test {
  protected:
    // Stopping in TearDown keeps a capture thread from outliving the fixture. When nothing runs,
    // StopCapture just returns -1.
    void TearDown() override { engine.StopCapture(); }
    // Waits until the capture thread has handed over a frame.
    bool WaitForFrame() const {
        // The wait allows 20000 polls of 100 microseconds, about two seconds, before giving up.
        for (int i = 0; i < 20000 && !engine.framePending(); ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        return engine.framePending();
    }
    // Waits until the capture thread has unlocked `count` times in all.
    bool WaitForUnlocks(int count) const {
        for (int i = 0; i < 20000 && audio.lastDevice->unlocks < count; ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        return audio.lastDevice->unlocks >= count;
    }
    test::FakeHost host;
    test::FakeAudio audio;
    CaptureEngine engine;
    // Both channels start as 111 and 222 so a test can see exactly which samples a take overwrote.
    Samples ch1 = Samples(8, 111), ch2 = Samples(8, 222);
};

TEST_F(CaptureEngineTest, TheRingIsThreeFrameSizedBlocksInTheRecordingFormat) {
    ASSERT_EQ(engine.StartCapture(1, 22050, 4096), 1);
    EXPECT_EQ(engine.state(), CaptureEngine::Running);
    // A block is 4096 samples * 1 channel * 2 bytes = 8192, and the ring is three blocks, 24576.
    EXPECT_EQ(audio.lastDevice->blockBytes, 8192);
    EXPECT_EQ(audio.lastDevice->ringBytes, 24576);
    EXPECT_EQ(audio.lastDevice->format.channels, 1);
    EXPECT_EQ(audio.lastDevice->format.sampleRate, 22050);
    EXPECT_TRUE(audio.lastDevice->started);
    EXPECT_EQ(audio.openedDevice, "Built-in Microphone");  // the default
}

TEST_F(CaptureEngineTest, AMonoFrameIsHandedOverOnceAndLeavesChannelTwo) {
    ASSERT_EQ(engine.StartCapture(1, 8000, 8), 1);
    // While running, a take with nothing pending still returns 1 but copies nothing.
    EXPECT_EQ(engine.TakeCapturedFrame(ch1, ch2), 1);  // running, nothing pending yet
    EXPECT_EQ(ch1, Samples(8, 111));
    audio.lastDevice->Deliver(Ramp(8, 10));
    ASSERT_TRUE(WaitForFrame());
    EXPECT_EQ(engine.TakeCapturedFrame(ch1, ch2), 1);
    EXPECT_EQ(ch1, Ramp(8, 10));
    EXPECT_EQ(ch2, Samples(8, 222));
    EXPECT_FALSE(engine.framePending());
    EXPECT_EQ(engine.framesTaken(), 1);
    ch1.assign(8, 5);
    engine.TakeCapturedFrame(ch1, ch2);  // taken already: nothing copied
    EXPECT_EQ(ch1, Samples(8, 5));
}

TEST_F(CaptureEngineTest, StereoFramesSplitIntoTheTwoChannels) {
    ASSERT_EQ(engine.StartCapture(2, 8000, 4), 1);
    // 4 samples * 2 channels * 2 bytes = 16 bytes a block.
    EXPECT_EQ(audio.lastDevice->blockBytes, 16);
    audio.lastDevice->Deliver({1, -1, 2, -2, 3, -3, 4, -4});
    ASSERT_TRUE(WaitForFrame());
    engine.TakeCapturedFrame(ch1, ch2);
    EXPECT_EQ(Samples(ch1.begin(), ch1.begin() + 4), (Samples{1, 2, 3, 4}));
    EXPECT_EQ(Samples(ch2.begin(), ch2.begin() + 4), (Samples{-1, -2, -3, -4}));
    // Only the frame length is copied, so position 4 keeps its 111.
    EXPECT_EQ(ch1[4], 111);
}

TEST_F(CaptureEngineTest, TwoBlocksAtOneWakeUpKeepTheOlderAndPassBoth) {
    ASSERT_EQ(engine.StartCapture(1, 8000, 8), 1);
    // Delivering with true leaves the thread asleep, so the one Notify wakes it for both blocks at
    // once.
    audio.lastDevice->Deliver(Ramp(8, 100), true);
    audio.lastDevice->Deliver(Ramp(8, 200), true);
    audio.lastDevice->Notify();
    ASSERT_TRUE(WaitForFrame());
    engine.TakeCapturedFrame(ch1, ch2);
    EXPECT_EQ(ch1, Ramp(8, 100));
    // The older block is staged and the newer one is counted as passed over, not queued.
    EXPECT_EQ(engine.framesPassedOver(), 1);
    // The read offset moved past both blocks: the next frame is the third.
    audio.lastDevice->Deliver(Ramp(8, 300));
    ASSERT_TRUE(WaitForFrame());
    engine.TakeCapturedFrame(ch1, ch2);
    EXPECT_EQ(ch1, Ramp(8, 300));
}

TEST_F(CaptureEngineTest, APendingFrameIsNeverOverwrittenAndLaterBlocksArePassedOver) {
    ASSERT_EQ(engine.StartCapture(1, 8000, 8), 1);
    audio.lastDevice->Deliver(Ramp(8, 100));
    ASSERT_TRUE(WaitForFrame());
    audio.lastDevice->Deliver(Ramp(8, 200));
    // Two unlocks show the thread handled the second block while the first frame was still
    // pending.
    ASSERT_TRUE(WaitForUnlocks(2));  // the thread has seen the second block
    engine.TakeCapturedFrame(ch1, ch2);
    EXPECT_EQ(ch1, Ramp(8, 100));
    EXPECT_EQ(engine.framesPassedOver(), 1);
    // Round the ring: the fourth block lands where the first was.
    audio.lastDevice->Deliver(Ramp(8, 300));
    ASSERT_TRUE(WaitForFrame());
    engine.TakeCapturedFrame(ch1, ch2);
    EXPECT_EQ(ch1, Ramp(8, 300));
    audio.lastDevice->Deliver(Ramp(8, 400));
    ASSERT_TRUE(WaitForFrame());
    engine.TakeCapturedFrame(ch1, ch2);
    EXPECT_EQ(ch1, Ramp(8, 400));
}

// The capture thread wakes the user-interface thread as each frame is staged.
TEST_F(CaptureEngineTest, EachStagedFrameWakesTheWaiter) {
    std::atomic<int> wakes = 0;
    // The empty device name takes the default device, and the last argument is called on each
    // wake.
    ASSERT_EQ(engine.StartCapture(1, 8000, 8, "", [&wakes] { ++wakes; }), 1);
    const auto soon = [] {
        return std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    };
    // WaitForFrame returns false once its deadline passes with nothing staged.
    EXPECT_FALSE(engine.WaitForFrame(soon()));  // nothing delivered
    for (int frame = 1; frame <= 3; ++frame) {
        audio.lastDevice->Deliver(Ramp(8, 100 * frame));
        ASSERT_TRUE(
            engine.WaitForFrame(std::chrono::steady_clock::now() + std::chrono::seconds(10)));
        for (int i = 0; i < 20000 && wakes < frame; ++i)  // the wake follows the frame
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        EXPECT_EQ(wakes, frame);
        engine.TakeCapturedFrame(ch1, ch2);
        EXPECT_EQ(ch1, Ramp(8, 100 * frame));
    }
    EXPECT_FALSE(engine.WaitForFrame(soon()));
    // Every frame was taken before the next arrived, so none was passed over.
    EXPECT_EQ(engine.framesPassedOver(), 0);
}

// Input reaches the live ring as it arrives, before its block is complete.
TEST_F(CaptureEngineTest, TheLiveRingTakesInputBeforeItsFrameIsComplete) {
    std::atomic<int> wakes = 0;
    ASSERT_EQ(engine.StartCapture(2, 8000, 4, "", [&wakes] { ++wakes; }), 1);
    // end() counts sample frames per channel, so six interleaved values make 3.
    const auto waitFor = [this](std::uint64_t end) {
        for (int i = 0; i < 20000 && engine.liveInput().end() < end; ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        return engine.liveInput().end() == end;
    };
    audio.lastDevice->Deliver({1, -1, 2, -2, 3, -3});  // three of a frame's four
    ASSERT_TRUE(waitFor(3));
    EXPECT_FALSE(engine.framePending());
    for (int i = 0; i < 20000 && wakes == 0; ++i)  // the live views hear of it
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    EXPECT_EQ(wakes, 1);
    // Six more stereo pairs bring the count to 9. Blocks complete at 4 and 8, and sample 9 stays
    // in a partial block.
    audio.lastDevice->Deliver({4, -4, 5, -5, 6, -6, 7, -7, 8, -8, 9, -9});
    ASSERT_TRUE(waitFor(9));
    ASSERT_TRUE(WaitForFrame());
    std::uint64_t end = 0;
    // The four newest channel-2 samples include -9, which no complete block holds yet; this shows
    // the live ring runs ahead of the blocks.
    EXPECT_EQ(engine.liveInput().Newest(2, 4, end), (Samples{-6, -7, -8, -9}));
    engine.TakeCapturedFrame(ch1, ch2);
    EXPECT_EQ(Samples(ch1.begin(), ch1.begin() + 4), (Samples{1, 2, 3, 4}));
}

TEST_F(CaptureEngineTest, DeviceFailuresAreToldWithTheReasonAndLeaveTheEngineIdle) {
    const struct {
        // A pointer to one of the fake's failure strings, or null for cases that fail on their
        // parameters alone.
        std::string test::FakeAudio::*step;
        int channels, frameLength;
        const char* message;
    } cases[] = {
        {&test::FakeAudio::failOpen, 1, 8, "Init DirectSound Error.\nno device"},
        {&test::FakeAudio::failBuffer, 1, 8, "Record Buffer Error.\nInvalid sample rate"},
        {&test::FakeAudio::failStart, 1, 8, "Start Buffer Error.\nDevice unavailable"},
        {nullptr, 3, 8, "Record Buffer Error.\n3 channels: recording takes 1 or 2"},
        {nullptr, 1, 0, "Record Buffer Error.\na frame of 0 samples: recording takes 1 to 204800"},
        {nullptr, 2, 204801,
         "Record Buffer Error.\na frame of 204801 samples: recording takes 1 to 204800"},
    };
    for (const auto& c : cases) {
        // All failure strings are cleared so only this case's step fails.
        audio.failOpen = audio.failBuffer = audio.failStart = "";
        if (c.step != nullptr) {
            const std::string reason = c.message;
            // The fake fails with the text after the heading line; the engine reports it under the
            // heading of the step that failed.
            audio.*c.step = reason.substr(reason.find('\n') + 1);
        }
        host.messages.clear();
        // Each failure returns -1 and sends exactly one message. Bad channel counts or frame
        // lengths are refused under the buffer heading, with limits of 1 or 2 channels and 1 to
        // 204800 samples.
        EXPECT_EQ(engine.StartCapture(c.channels, 8000, c.frameLength), -1) << c.message;
        EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
        EXPECT_NE(engine.state(), CaptureEngine::Running);
        // A take after a failed start returns 0, and a stop returns -1.
        EXPECT_EQ(engine.TakeCapturedFrame(ch1, ch2), 0);
        EXPECT_EQ(engine.StopCapture(), -1);
    }
}

TEST_F(CaptureEngineTest, StopIsPromptEvenWhenNoBlockEverCompletes) {
    // A frame of 204800 samples at 100 Hz lasts over half an hour; the stop
    // still ends the capture thread at once and only then releases the device.
    ASSERT_EQ(engine.StartCapture(2, 100, 204800), 1);
    EXPECT_EQ(engine.StopCapture(), 1);
    EXPECT_EQ(audio.released, 1);
    EXPECT_EQ(engine.state(), CaptureEngine::Stopping);
    EXPECT_EQ(engine.TakeCapturedFrame(ch1, ch2), 0);
    EXPECT_EQ(engine.StopCapture(), -1);
}

TEST_F(CaptureEngineTest, AStartWhileRunningStopsTheFirstCaptureAndOpensTheChosenDevice) {
    ASSERT_EQ(engine.StartCapture(1, 8000, 8), 1);
    // "USB" picks "USB Audio Line In" by part of its name.
    ASSERT_EQ(engine.StartCapture(2, 44100, 16, "USB"), 1);
    EXPECT_EQ(audio.opened, 2);
    EXPECT_EQ(audio.released, 1);  // the first was stopped and let go
    EXPECT_EQ(audio.openedDevice, "USB Audio Line In");
    EXPECT_EQ(audio.lastDevice->format.channels, 2);
    // 32 values are 16 stereo pairs. The left channel gets the odd values 1 to 31 and the right
    // the even values 2 to 32.
    audio.lastDevice->Deliver(Ramp(32, 1));
    ASSERT_TRUE(WaitForFrame());
    Samples left(16), right(16);
    engine.TakeCapturedFrame(left, right);
    EXPECT_EQ(left[15], 31);
    EXPECT_EQ(right[15], 32);
}

// An empty name takes the first device, and an exact name wins even when it is part of another
// ("pulse" is also in "USB pulse box"). Otherwise a part must match one device alone. No match,
// more than one match or an empty list returns -1 and fills reason, using the given word "input"
// or "output".
TEST(FindDeviceTest, AnExactNameWinsElseAUniquePart) {
    const std::vector<std::string> devices = {"default", "pulse", "HDA Intel: ALC (hw:0,0)",
                                              "USB pulse box"};
    std::string reason;
    EXPECT_EQ(FindDevice("", devices, "input", reason), 0);
    EXPECT_EQ(FindDevice("pulse", devices, "input", reason), 1);  // exact beats a part
    EXPECT_EQ(FindDevice("hw:0", devices, "input", reason), 2);
    EXPECT_EQ(FindDevice("box", devices, "input", reason), 3);
    EXPECT_EQ(FindDevice("u", devices, "input", reason), -1);
    EXPECT_EQ(reason, "\"u\" is part of more than one input device: \"default\", \"pulse\", \"USB pulse box\"");
    EXPECT_EQ(FindDevice("jack", devices, "output", reason), -1);
    EXPECT_EQ(reason,
              "no output device is named \"jack\"; the devices are \"default\", \"pulse\", "
              "\"HDA Intel: ALC (hw:0,0)\", \"USB pulse box\"");
    EXPECT_EQ(FindDevice("", {}, "input", reason), -1);
    EXPECT_EQ(reason, "there is no input device");
}

}  // namespace
}  // namespace kelvane
