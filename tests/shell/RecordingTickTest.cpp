#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "core/PlotView.h"
#include "measurement/AnalyserSpectra.h"
#include "shell/CommandSet.h"
#include "shell/TickSteps.h"
#include "sources/CaptureEngine.h"
#include "support/FakeAudio.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

// Counts the redraws that reach it.
class CountingView : public OffscreenView {
  public:
    CountingView() : OffscreenView(1024, 720) {}
    void Present(const PlotCanvas&) override { ++presented; }
    int presented = 0;
};

class RecordingTest : public test::InstrumentTest {
  protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        instrument.plotView = &view;
    }
    void TearDown() override {
        captureEngine().StopCapture();
        InstrumentTest::TearDown();
    }
    // Delivers one frame of `value` and waits until it is staged.
    void DeliverFrame(std::int16_t value) {
        audio.lastDevice->Deliver(std::vector<std::int16_t>(
            static_cast<std::size_t>(instrument.recordLength * instrument.recordChannels), value));
        for (int i = 0; i < 20000 && !captureEngine().framePending(); ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        ASSERT_TRUE(captureEngine().framePending());
    }
    test::FakeHost host;
    test::FakeAudio audio;
    CountingView view;
};

TEST_F(RecordingTest, StartingTakesTheSettingsAndArmsTheTimerForAFramePlusFiftyMs) {
    instrument.recordLength = 8192;
    instrument.recordSampleRate = 44100;
    instrument.recordChannels = 2;
    std::strcpy(instrument.recordDevice, "USB");
    instrument.recordTickCount = 9;
    RunCommand(CmdRecording);
    EXPECT_EQ(instrument.recordingActive, 1);
    EXPECT_EQ(host.timerPeriods, std::vector<int>{235});  // trunc(8192000 / 44100 + 50)
    EXPECT_EQ(instrument.recordTickCount, 0);
    EXPECT_EQ(instrument.sampleCount, 8192);
    EXPECT_EQ(instrument.sampleRate, 44100);
    EXPECT_EQ(audio.openedDevice, "USB Audio Line In");
    EXPECT_EQ(captureEngine().state(), CaptureEngine::Running);
    RunCommand(CmdRecording);
    EXPECT_EQ(instrument.recordingActive, 0);
    EXPECT_EQ(host.timerStops, 1);
    EXPECT_NE(captureEngine().state(), CaptureEngine::Running);
}

TEST_F(RecordingTest, RecordingAndTheGeneratorExcludeEachOther) {
    instrument.generatorActive = 1;
    RunCommand(CmdRecording);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Please stop Signal Generator !"});
    EXPECT_EQ(instrument.recordingActive, 0);
    EXPECT_EQ(audio.opened, 0);
    instrument.generatorActive = 0;
    RunCommand(CmdRecording);
    RunCommand(CmdSignalGenerator);
    EXPECT_EQ(host.messages.back(), "Please stop Recording !");
    EXPECT_EQ(instrument.generatorActive, 0);
}

TEST_F(RecordingTest, ADeviceThatCannotStartLeavesRecordingOff) {
    audio.failOpen = "no input device";
    RunCommand(CmdRecording);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Init DirectSound Error.\nno input device"});
    EXPECT_EQ(instrument.recordingActive, 0);
    EXPECT_TRUE(host.timerPeriods.empty());
    EXPECT_EQ(instrument.sampleCount, 4096);
    audio.failOpen.clear();
    RunCommand(CmdRecording);  // the next try records
    EXPECT_EQ(instrument.recordingActive, 1);
}

TEST_F(RecordingTest, SingleModeTakesTwoTicksRedrawsOnceAndStops) {
    instrument.recordSingle = 1;
    instrument.recordLength = 1024;
    RunCommand(CmdRecording);
    DeliverFrame(700);
    CycleTick();
    EXPECT_EQ(instrument.ch1Samples[1023], 700);
    EXPECT_EQ(instrument.recordTickCount, 1);
    EXPECT_EQ(view.presented, 0);  // the first tick never redraws
    DeliverFrame(900);
    CycleTick();
    EXPECT_EQ(instrument.ch1Samples[0], 900);
    EXPECT_EQ(view.presented, 1);
    EXPECT_EQ(instrument.recordingActive, 0);
    EXPECT_EQ(captureEngine().framesTaken(), 2);
    EXPECT_EQ(instrument.ch2Samples[0], 0);  // mono leaves channel 2 alone
    CycleTick();  // a tick still queued after the stop does nothing
    EXPECT_EQ(instrument.recordTickCount, 2);
}

// Frames are taken as their wake-up arrives or, for one still pending, at the
// timer's tick; a tick without a new frame neither counts nor redraws.
TEST_F(RecordingTest, CycleModeRedrawsEveryFrameFromTheSecondAndNoneTwice) {
    instrument.recordLength = 1024;
    instrument.displayMode = SpectrumArray;
    RunCommand(CmdRecording);
    for (int tick = 1; tick <= 4; ++tick) {
        DeliverFrame(static_cast<std::int16_t>(100 * tick));
        if (tick % 2 == 0) {
            SoundTick();
        } else {
            CycleTick();
        }
        CycleTick();
    }
    EXPECT_EQ(view.presented, 3);
    EXPECT_EQ(instrument.recordTickCount, 4);
    EXPECT_EQ(instrument.recordingActive, 1);
    EXPECT_EQ(instrument.ch1Samples[5], 400);
    EXPECT_FLOAT_EQ(instrument.spectrumHistory[0][0], 400.0f);  // each tick pushed its spectrum
    EXPECT_FLOAT_EQ(instrument.spectrumHistory[3][0], 100.0f);
}

// A device that goes away stops its activity at once (its wake-up runs the
// sound tick) with a message naming it; the frames recorded stay.
TEST_F(RecordingTest, ADeviceThatGoesAwayStopsItsActivityAndKeepsTheRecording) {
    instrument.recordLength = 1024;
    RunCommand(CmdRecording);
    DeliverFrame(321);
    SoundTick();
    audio.lastDevice->Lose();
    for (int i = 0; i < 20000 && !captureEngine().deviceLost(); ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    SoundTick();
    EXPECT_EQ(instrument.recordingActive, 0);
    EXPECT_EQ(host.timerStops, 1);
    EXPECT_NE(captureEngine().state(), CaptureEngine::Running);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Recording stopped: the fake device was "
                                       "pulled out. The frames recorded so far are kept."});
    EXPECT_EQ(instrument.ch1Samples[1023], 321);
    EXPECT_EQ(instrument.sampleCount, 1024);

    instrument.playLoop = 1;
    RunCommand(CmdPlaying);
    ASSERT_EQ(instrument.playingActive, 1);
    audio.player.Lose();
    SoundTick();
    EXPECT_EQ(instrument.playingActive, 0);
    EXPECT_EQ(host.messages.back(), "Playing stopped: the fake output was pulled out.");
    SoundTick();  // said once
    EXPECT_EQ(host.messages.size(), 2u);
}

// Between frames a live view follows the newest input: the analyser shows
// the tone that has just begun, not the frame's; the design's displays wait
// for the next frame.
TEST_F(RecordingTest, ALiveViewFollowsTheNewestInputBetweenFrames) {
    instrument.recordLength = 4096;
    instrument.recordSampleRate = 8192;
    instrument.analyserFftSize = 1024;
    instrument.analyserAveraging = 0;
    RunCommand(CmdRecording);
    const auto tone = [](double hz, int count) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            samples[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(10000 * std::sin(2 * M_PI * hz * i / 8192));
        return samples;
    };
    const auto waitForInput = [](std::uint64_t end) {
        for (int i = 0; i < 20000 && captureEngine().liveInput().end() < end; ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    };
    audio.lastDevice->Deliver(tone(1000, 4096));  // a whole frame of 1 kHz
    waitForInput(4096);
    SoundTick();
    instrument.displayMode = WaveForm;
    audio.lastDevice->Deliver(tone(3000, 2048));  // half the next frame, 3 kHz
    waitForInput(6144);
    SoundTick();
    EXPECT_EQ(view.presented, 0);  // a design display: no frame, no redraw
    instrument.displayMode = Analyser;
    SoundTick();
    EXPECT_EQ(view.presented, 1);
    // The strongest tone in Hz: lines are 8 Hz apart (8192 Hz over 1024 points).
    const auto peakHz = [this] {
        const SpectrumPeak& peak = UpdateAnalyserSpectra(view.Memory()).channels.at(0).peak;
        return (peak.line + peak.offset) * 8.0;
    };
    EXPECT_NEAR(peakHz(), 3000, 8);
    SoundTick();  // nothing new arrived
    EXPECT_EQ(view.presented, 1);
    RunCommand(CmdRecording);  // stopped: the analyser shows the frame in the buffers
    EXPECT_NEAR(peakHz(), 1000, 8);
}

// Stop All ends the first activity that runs of playback, the generator,
// recording and net fetching (the generator and recording exclude each other).
TEST_F(RecordingTest, StopAllEndsOneActivityAtATimeInItsOrder) {
    for (const int source : {CmdRecording, CmdSignalGenerator}) {
        SCOPED_TRACE(source);
        int& sourceActive =
            source == CmdRecording ? instrument.recordingActive : instrument.generatorActive;
        host.timerStops = 0;
        instrument.playLoop = 1;
        RunCommand(CmdPlaying);
        instrument.netFetchActive = 1;
        RunCommand(source);
        ASSERT_EQ(instrument.playingActive, 1);
        ASSERT_EQ(sourceActive, 1);
        RunCommand(CmdStopAll);
        EXPECT_EQ(instrument.playingActive, 0);
        EXPECT_FALSE(audio.player.playing);
        EXPECT_EQ(sourceActive, 1);
        RunCommand(CmdStopAll);
        EXPECT_EQ(sourceActive, 0);
        EXPECT_NE(captureEngine().state(), CaptureEngine::Running);
        EXPECT_EQ(instrument.netFetchActive, 1);
        RunCommand(CmdStopAll);
        EXPECT_EQ(instrument.netFetchActive, 0);
        EXPECT_EQ(host.timerStops, 2);
        RunCommand(CmdStopAll);  // nothing left
        EXPECT_EQ(host.timerStops, 2);
    }
}

}  // namespace
}  // namespace kelvane
