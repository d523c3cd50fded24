#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/Process.h"
#include "support/TempDir.h"
#include "support/WaveFiles.h"

namespace kelvane {
namespace {

using test::RunProcess;

// kelvane-cli extension with the test child doing `mode` (its environment
// says what it does).
test::ProcessResult RunChild(const std::string& mode, std::vector<std::string> args,
                             const std::string& length = "") {
    std::vector<std::string> command = {"KELVANE_CHILD=" + mode, "KELVANE_CHILD_LENGTH=" + length,
                                        KELVANE_CLI, "extension", KELVANE_TEST_CHILD};
    command.insert(command.end(), args.begin(), args.end());
    return RunProcess("env", command);
}

class ExtensionCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        input = dir.File("in.wav");
        const auto made = RunProcess("sox", {"-n", "-r", "8000", "-c", "2", "-b", "16", input,
                                             "synth", "0.6", "sine", "2000", "sine", "300", "vol",
                                             "0.25"});
        ASSERT_EQ(made.status, 0) << made.err;
        original = test::ReadBackWave(input);
        ASSERT_EQ(original.header.frameCount, 4800);
    }
    test::TempDir dir;
    std::string input;
    test::ReadBack original;
};

TEST_F(ExtensionCliTest, TheInvertExampleTurnsChannelTwoOverAndTheDisplayShowsIt) {
    const std::string out = dir.File("out.wav");
    const auto result = test::RunCli({"extension", KELVANE_INVERT_CH2, input, "--out", out,
                                      "--set", "channelView=2", "--data", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto changed = test::ReadBackWave(out);
    ASSERT_EQ(changed.header.frameCount, 4800);
    EXPECT_EQ(changed.header.sampleRate, 8000);
    EXPECT_EQ(changed.ch1, original.ch1);
    for (std::size_t i = 0; i < 4800; ++i)
        ASSERT_EQ(changed.ch2[i], -original.ch2[i]) << i;
    // The Data copy of the waveform holds channel 2 as the program left it.
    const std::string third = "\r\n" + std::to_string(-original.ch2[3]) + ".000000\r\n";
    EXPECT_NE(result.out.find(third), std::string::npos);
}

TEST_F(ExtensionCliTest, TheLowPassExampleRemovesAToneOfFourSamplesPeriod) {
    // 0, 8000, 0, -8000, ...: four samples a period, two periods in the
    // average; a slow ramp of 3 a sample passes with the average's lag.
    std::vector<std::int16_t> tone(4000), ramp(4000);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<std::int16_t>(i % 2 == 0 ? 0 : (i % 4 == 1 ? 8000 : -8000));
        ramp[i] = static_cast<std::int16_t>(3 * i);
    }
    const std::string exact = dir.File("exact.wav"), out = dir.File("smooth.wav");
    ASSERT_EQ(WriteWaveStereo(exact, 8000, tone, ramp), std::nullopt);
    const auto result = test::RunCli({"extension", KELVANE_LOWPASS_CH1, exact, "--out", out});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto smooth = test::ReadBackWave(out);
    for (std::size_t i = 7; i < tone.size(); ++i)
        ASSERT_EQ(smooth.ch1[i], 0) << i;
    EXPECT_EQ(smooth.ch1[1], 1000);  // 8000 / 8 while the average fills
    EXPECT_EQ(smooth.ch2, ramp);
}

TEST_F(ExtensionCliTest, ALengthTheProgramWritesIsWhatEveryDisplayUses) {
    const std::string out = dir.File("short.wav");
    const auto result = RunChild("length", {input, "--out", out}, "1024");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(test::ReadBackWave(out).header.frameCount, 1024);
    // The program asked for every display; the octave ones need 4096 samples.
    EXPECT_NE(result.err.find("Data Length <4096"), std::string::npos) << result.err;
}

TEST_F(ExtensionCliTest, LengthsOutsideTheBuffersCrashNothing) {
    for (const char* length : {"999999", "-5", "2147483647", "-2147483648"}) {
        const std::string out = dir.File("any.wav");
        const auto result = RunChild("length", {input, "--out", out, "--display", "octave13"},
                                     length);
        EXPECT_EQ(result.status, 0) << length << ": " << result.err;
        const int frames = test::ReadBackWave(out).header.frameCount;
        EXPECT_EQ(frames, std::atoi(length) > 0 ? 204800 : 0) << length;
    }
}

TEST_F(ExtensionCliTest, WhatTheProgramWritesNeverShows) {
    const auto result = RunChild("chatter", {input, "--data", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.find("chatter"), std::string::npos);
    EXPECT_EQ(result.err.find("chatter"), std::string::npos) << result.err;
}

// A program that fails says so, with how it ended and its last output;
// nothing is written.
TEST_F(ExtensionCliTest, AProgramThatFailsIsReportedWithItsStatusAndLastOutput) {
    const std::string out = dir.File("none.wav");
    const auto failed = RunChild("fail", {"--out", out});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("kelvane_test_child exited with status 3; its last "
                              "output:\nstarting\nno data to work on"),
              std::string::npos)
        << failed.err;
    const auto crashed = RunChild("crash", {"--out", out});
    EXPECT_EQ(crashed.status, 1);
    EXPECT_NE(crashed.err.find("kelvane_test_child was ended by signal SIGSEGV"), std::string::npos)
        << crashed.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A program that writes just before channel 1 (an off-by-one) meets a
// guard page: its write fails and the instrument goes on unharmed.
TEST_F(ExtensionCliTest, AWriteBeforeTheBuffersFailsInTheProgram) {
    const auto run = RunChild("before", {input, "--out", dir.File("out.wav")});
    EXPECT_EQ(run.status, 0) << run.err;  // the child saw EFAULT (else it exits 4)
    const auto kept = test::ReadBackWave(dir.File("out.wav"));
    EXPECT_EQ(kept.ch1, original.ch1);
}

// 100000 redraw requests merge: the run ends well within its time-out, and
// nothing runs after the program has gone.
TEST_F(ExtensionCliTest, AFloodOfRedrawRequestsCostsLittle) {
    const auto started = std::chrono::steady_clock::now();
    const auto flood = RunChild("flood", {input, "--timeout", "5", "--data", "-"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(flood.status, 0) << flood.err;
}

// The program may be started through a wrapper (a script that runs the real
// one): the wrapper's child reaches the instrument's memory too.
TEST_F(ExtensionCliTest, AProgramStartedThroughAWrapperReachesTheInstrument) {
    const std::string wrapper = dir.File("wrapper.sh"), report = dir.File("report.txt");
    std::ofstream(wrapper) << "#!/bin/sh\nKELVANE_CHILD=report KELVANE_CHILD_REPORT=" << report
                           << " " << KELVANE_TEST_CHILD << "\nexit $?\n";
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    const auto run = test::RunCli({"extension", wrapper, input});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(test::ReadFileBytes(report).find("length 4800 rate 8000"), std::string::npos)
        << test::ReadFileBytes(report);
}

TEST_F(ExtensionCliTest, ProgramsThatFailOrHangEndTheRunWithStatusOne) {
    const std::string out = dir.File("none.wav");
    const auto missing = test::RunCli({"extension", dir.File("no-such-program"), "--out", out});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Cannot start"), std::string::npos) << missing.err;
    const auto hangs = RunChild("sleep", {"--timeout", "0.3", "--out", out});
    EXPECT_EQ(hangs.status, 1);
    EXPECT_NE(hangs.err.find("did not end within 0.3 s"), std::string::npos) << hangs.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"extension"}, {"extension", "x", "--timeout", "0"},
          {"extension", "x", "in.wav", "more"}, {"extension", "x", "--bogus"}}) {
        EXPECT_EQ(test::RunCli(bad).status, 2) << bad.back();
    }
}

}  // namespace
}  // namespace kelvane
