/*
 * Drives the signal generator through its command and the tick functions. CmdSignalGenerator
 * toggles the generator, arming the host timer on start and stopping it on stop. Each CycleTick
 * generates the samples, advances the per-channel phases and redraws. The tests trace the default
 * tone's sample values and cover the exclusion with recording, single mode, the clamped timer
 * period and buffer length, and LiveTick following the generated stream when the fake host offers
 * a live timer.
 */
#include "shell/TickSteps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "core/PlotView.h"
#include "measurement/AnalyserSpectra.h"
#include "measurement/InstrumentMeasurements.h"
#include "shell/CommandSet.h"
#include "sources/Generator.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

class GeneratorTickTest : public test::InstrumentTest {
  protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        instrument.plotView = &view;
    }
    test::FakeHost fakeHost;
    OffscreenView view{1024, 720};
};

TEST_F(GeneratorTickTest, StartingSetsTheSignalAndArmsTheTimer) {
    instrument.generatorLength = 8192;
    instrument.generatorSampleRate = 44100;
    instrument.generatorRefreshMs = 100;
    // Starting copies the generator's length and rate into the instrument's sample count and rate,
    // and arms the timer with the refresh period.
    RunCommand(CmdSignalGenerator);
    EXPECT_EQ(instrument.generatorActive, 1);
    EXPECT_EQ(instrument.sampleCount, 8192);
    EXPECT_EQ(instrument.sampleRate, 44100);
    EXPECT_EQ(fakeHost.timerPeriods, std::vector<int>{100});
    EXPECT_EQ(instrument.ch1Samples[1], 0);  // nothing generated before the first tick
    RunCommand(CmdSignalGenerator);
    EXPECT_EQ(instrument.generatorActive, 0);
    EXPECT_EQ(fakeHost.timerStops, 1);
}

// In a front end with a live timer the live views follow the generator's
// stream as time passes, between the generator's ticks; without one (the CLI)
// they keep to the ticks, so kelvane-cli draws the same every time.
TEST_F(GeneratorTickTest, LiveViewsFollowTheStreamWhereTheHostHasALiveTimer) {
    instrument.displayMode = Analyser;
    instrument.analyserFftSize = 1024;
    instrument.analyserAveraging = 0;
    instrument.generatorSampleRate = 8192;
    instrument.generatorPar2[0] = 1000;  // Hz
    RunCommand(CmdSignalGenerator);
    // Without fakeHost.liveTimer the live timer stays off, and LiveTick leaves live input off.
    EXPECT_FALSE(fakeHost.liveTimerRunning);
    LiveTick();
    EXPECT_FALSE(LiveInputRuns());
    // Stops the generator so that the next start, with the live timer allowed, begins afresh.
    RunCommand(CmdSignalGenerator);

    fakeHost.liveTimer = true;
    RunCommand(CmdSignalGenerator);
    EXPECT_TRUE(fakeHost.liveTimerRunning);
    EXPECT_TRUE(LiveInputRuns());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // 1228 samples due
    LiveTick();
    const std::uint64_t end = LiveInputEnd();
    // At least one FFT's worth of the stream has arrived, so the analyser's spectrum is of the
    // stream.
    EXPECT_GE(end, 1024u);
    const SpectrumPeak& peak = UpdateAnalyserSpectra(view.Memory()).channels.at(0).peak;
    EXPECT_NEAR((peak.line + peak.offset) * 8.0, 1000, 8);  // 8 Hz a line
    instrument.displayMode = WaveForm;  // a design display: the stream is not drawn on
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    LiveTick();
    // On a design display LiveTick takes in nothing, so the stream's end stays where it was.
    EXPECT_EQ(LiveInputEnd(), end);
    RunCommand(CmdSignalGenerator);
    EXPECT_FALSE(fakeHost.liveTimerRunning);
    EXPECT_FALSE(LiveInputRuns());
}

TEST_F(GeneratorTickTest, RefusedWhileRecording) {
    instrument.recordingActive = 1;
    RunCommand(CmdSignalGenerator);
    EXPECT_EQ(fakeHost.messages, std::vector<std::string>{"Please stop Recording !"});
    EXPECT_EQ(instrument.generatorActive, 0);
    EXPECT_TRUE(fakeHost.timerPeriods.empty());
    EXPECT_EQ(instrument.sampleRate, 22050);
}

TEST_F(GeneratorTickTest, EachTickGeneratesAdvancesThePhasesAndRedraws) {
    RunCommand(CmdSignalGenerator);
    CycleTick();
    // The default tone is 500 Hz at 22050 Hz with amplitude 5000, generated from phase 0: sample
    // 11 is trunc(5000 sin(2π·500·11/22050)) = trunc(4999.9) = 4999.
    EXPECT_EQ(instrument.ch1Samples[11], 4999);
    EXPECT_EQ(instrument.generatorPar3[0], 15.0);
    EXPECT_EQ(instrument.generatorPar3[1], 15.0);
    EXPECT_EQ(instrument.copyTable[1][11], 4999);  // the redraw shows the new samples
    // Sample 1: trunc(5000 sin(0.14248 rad)) = trunc(709.97) = 709.
    EXPECT_EQ(instrument.ch1Samples[1], 709);
    CycleTick();                                // generated at 15 degrees
    EXPECT_EQ(instrument.ch1Samples[0], 1294);  // trunc(5000 sin 15 degrees)
    for (int i = 2; i < 24; ++i)
        CycleTick();
    // 24 ticks of 15 degrees each: the two ticks above plus the 22 in the loop.
    EXPECT_EQ(instrument.generatorPar3[0], 360.0);
    CycleTick();  // at 360 degrees the sine starts over
    EXPECT_EQ(instrument.ch1Samples[1], 709);
}

// Source 1 writes only channel 2, and a square wave at phase 0 gives 5000 at sample 5; channel 1's
// phase still advances 15 degrees.
TEST_F(GeneratorTickTest, SourceChannelTwoLeavesChannelOneButBothPhasesGrow) {
    instrument.ch1Samples[5] = -77;
    instrument.generatorSource = 1;
    instrument.generatorType[1] = SquareWave;
    RunCommand(CmdSignalGenerator);
    CycleTick();
    EXPECT_EQ(instrument.ch1Samples[5], -77);
    EXPECT_EQ(instrument.ch2Samples[5], 5000);
    EXPECT_EQ(instrument.generatorPar3[0], 15.0);
}

TEST_F(GeneratorTickTest, SingleModeStopsAfterOneTick) {
    instrument.generatorSingle = 1;
    RunCommand(CmdSignalGenerator);
    CycleTick();
    EXPECT_EQ(instrument.generatorActive, 0);
    EXPECT_EQ(fakeHost.timerStops, 1);
    EXPECT_EQ(instrument.generatorPar3[0], 15.0);
    CycleTick();  // a tick still queued after the stop does nothing
    EXPECT_EQ(instrument.generatorPar3[0], 15.0);
}

TEST_F(GeneratorTickTest, ATimerPeriodBelowOneMillisecondRunsAtOne) {
    instrument.generatorRefreshMs = -5;
    RunCommand(CmdSignalGenerator);
    EXPECT_EQ(fakeHost.timerPeriods, std::vector<int>{1});
}

TEST_F(GeneratorTickTest, ALengthBeyondTheBuffersGeneratesOnlyThem) {
    instrument.generatorLength = 2147483647;
    instrument.generatorSource = 2;
    RunCommand(CmdSignalGenerator);
    CycleTick();
    // The last index of channel 2 holds the traced tone, so generation runs up to ChannelCapacity
    // and stops there despite the huge length.
    EXPECT_EQ(instrument.ch2Samples[ChannelCapacity - 1],
              static_cast<std::int16_t>(5000 * std::sin(2 * M_PI * 500 * (ChannelCapacity - 1) / 22050)));
    // The next tick takes its length from sampleCount, not from generatorLength.
    instrument.sampleCount = -20;  // a length below 0 generates nothing
    instrument.ch1Samples[0] = 99;
    CycleTick();
    EXPECT_EQ(instrument.ch1Samples[0], 99);
}

}  // namespace
}  // namespace kelvane
