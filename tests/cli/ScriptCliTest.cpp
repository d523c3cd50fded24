/*
 * Runs the command-line tool's script subcommand as a separate process and checks what it prints,
 * the status it exits with and the wave or text files it writes. Each test gets its own fixture
 * with a temporary folder. Script writes a script's text into that folder, and RunScript puts the
 * subcommand word before the arguments and can feed standard input. Example scripts come from the
 * examples folder set at build time. Input waves are made by sox or WriteWaveStereo and read back
 * with ReadBackWave, so they can be compared sample by sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sources/WaveFile.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/WaveFiles.h"

namespace kelvane {
namespace {

std::string Example(const char* name) {
    return std::string(KELVANE_EXAMPLES_DIR) + "/" + name;
}

// args is taken by value so "script" can be put first without changing the caller's list. input is
// passed on to the child's standard input, and defaults to an empty string.
test::ProcessResult RunScript(std::vector<std::string> args, const std::string& input = {}) {
    args.insert(args.begin(), "script");
    return test::RunProcess(KELVANE_CLI, args, input);
}

// Sign changes in samples [from, from + count).
int ZeroCrossings(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
    // Counts neighbouring pairs whose signs differ, with zero counted as positive. A count of 1024
    // from 0 compares the 1023 pairs (0,1) to (1022,1023), and a count of 0 or 1 gives 0. Indices
    // are not checked, so from + count must not pass samples.size().
    int crossings = 0;
    for (std::size_t i = from + 1; i < from + count; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings;
}

class ScriptCliTest : public ::testing::Test {
  protected:
    // The stream is a temporary, so the file is closed and flushed before the path is returned. A
    // second call in the same test overwrites the same script.txt.
    std::string Script(const std::string& text) {
        const std::string path = dir.File("script.txt");
        std::ofstream(path) << text;
        return path;
    }
    test::TempDir dir;
};

TEST_F(ScriptCliTest, TheChirpExampleSweepsUpwardOnBothChannels) {
    const std::string out = dir.File("chirp.wav");
    // The two --set options replace the example's length and rate, so the checks below can use
    // fixed counts.
    const auto result = RunScript({Example("chirp.txt"), "--set", "sampleCount=8192", "--set",
                                   "sampleRate=8000", "--out", out});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto chirp = test::ReadBackWave(out);
    ASSERT_EQ(chirp.header.frameCount, 8192);
    EXPECT_EQ(chirp.header.sampleRate, 8000);
    EXPECT_EQ(chirp.ch1[0], 0);
    // Channel 1 starts at zero and channel 2 at 16000, while channel 1's largest value stays one
    // short of 16000.
    EXPECT_EQ(chirp.ch2[0], 16000);
    EXPECT_EQ(*std::max_element(chirp.ch1.begin(), chirp.ch1.end()), 15999);
    // 100 Hz rising to 2000 Hz: about 56 sign changes in the first 1024
    // samples and 480 in the last.
    const int early = ZeroCrossings(chirp.ch1, 0, 1024), late = ZeroCrossings(chirp.ch1, 7168, 1024);
    // Each cycle crosses zero twice. So 480 changes in 1024 samples (0.128 s at 8000 Hz) mean
    // about 1875 Hz averaged over the last block, and 56 mean about 219 Hz over the first. The
    // tolerances allow for the sweep moving within each block.
    EXPECT_NEAR(early, 56, 4);
    EXPECT_NEAR(late, 480, 6);
}

TEST_F(ScriptCliTest, TheNormaliseExampleBringsChannelOneToFullScale) {
    const std::string input = dir.File("in.wav"), out = dir.File("out.wav");
    // sox makes 0.5 s of stereo 16-bit audio at 8000 Hz, with 440 Hz on channel 1 and 300 Hz on
    // channel 2. Both are at a quarter of full scale, so channel 1 has room to be raised.
    const auto made = test::RunProcess("sox", {"-n", "-r", "8000", "-c", "2", "-b", "16", input, "synth",
                                               "0.5", "sine", "440", "sine", "300", "vol", "0.25"});
    ASSERT_EQ(made.status, 0) << made.err;
    const auto original = test::ReadBackWave(input);
    const auto result = RunScript({Example("normalise_ch1.txt"), input, "--out", out});
    ASSERT_EQ(result.status, 0) << result.err;
    // The expected gain is 32767 divided by channel 1's largest magnitude. It is measured from the
    // input itself, so the test does not depend on the exact peak sox produces.
    int peak = 0;
    for (const std::int16_t s : original.ch1)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    std::ostringstream gain;
    // Three fixed decimals, as the script prints its factor. For example, a peak of 8192 gives
    // 32767/8192 = 3.99987..., printed as 4.000.
    gain.precision(3);
    gain << std::fixed << 32767.0 / peak;
    EXPECT_EQ(result.out, "Channel 1 scaled by " + gain.str() + "\n");
    const auto normalised = test::ReadBackWave(out);
    ASSERT_EQ(normalised.ch1.size(), original.ch1.size());
    EXPECT_EQ(normalised.ch2, original.ch2);
    for (std::size_t i = 0; i < original.ch1.size(); ++i) {
        // The expected value truncates toward zero, so this passes only if the script's scaled
        // samples are truncated the same way and not rounded.
        ASSERT_EQ(normalised.ch1[i], static_cast<std::int16_t>(original.ch1[i] * (32767.0 / peak))) << i;
    }
}

// The tone report reads the distortion analyser's numbers of channel 1, and
// says when the channel is silent.
TEST_F(ScriptCliTest, TheToneReportExampleGivesTheMeasurementsOfChannelOne) {
    // One second at 48000 Hz. The tone is a 1000.37 Hz sine at 16384, half of full scale, which is
    // 20·log10(0.5) = -6.02 dBFS. A third harmonic 1000 times smaller gives the -60 dB expected
    // below.
    std::vector<std::int16_t> tone(48000), silence(48000, 0);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = static_cast<double>(i) / 48000;
        tone[i] = static_cast<std::int16_t>(
            std::lround(16384 * (std::sin(2 * M_PI * 1000.37 * t) +
                                 0.001 * std::sin(2 * M_PI * 3 * 1000.37 * t))));
    }
    const std::string input = dir.File("tone.wav"), quiet = dir.File("quiet.wav");
    // The test takes a std::nullopt result as a successful write.
    ASSERT_EQ(WriteWaveStereo(input, 48000, tone, silence), std::nullopt);
    // The signals are swapped here, so quiet.wav carries the tone only on channel 2 and channel 1
    // must still read as silent.
    ASSERT_EQ(WriteWaveStereo(quiet, 48000, silence, tone), std::nullopt);
    const auto report = RunScript({Example("tone_report.txt"), input});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(report.out, "Channel 1: 1000.37 Hz at -6.02 dBFS, THD -60.0 dB, THD+N -60.0 dB\n");
    const auto silent = RunScript({Example("tone_report.txt"), quiet});
    ASSERT_EQ(silent.status, 0) << silent.err;
    EXPECT_EQ(silent.out, "Channel 1 is silent.\n");
}

// What is not a script file is refused at once with what it is: a folder,
// a device that never ends, a file past the size a script may have.
TEST_F(ScriptCliTest, OnlyRegularFilesOfAScriptsSizeAreRun) {
    const std::string huge = dir.File("huge.txt");
    // 5 << 20 is 5242880 bytes, which is 1048576 over the 4194304 (4 << 20) the message names as
    // the limit.
    std::ofstream(huge) << std::string(5 << 20, '\'');
    const struct {
        std::string path;
        const char* says;
    } cases[] = {{"/dev/zero", "it is a device or a pipe, not a script file"},
                 {dir.path().string(), "it is a folder, not a script file"},
                 {huge, "it holds 5242880 bytes; a script may hold 4194304 at most"}};
    for (const auto& c : cases) {
        // Each case is timed because /dev/zero never ends. Trying to read it whole would break the
        // 5 s bound, so the refusal must come before any reading.
        const auto started = std::chrono::steady_clock::now();
        const auto result = RunScript({c.path});
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(result.status, 1) << c.path;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

// 200000 DataChanged calls ask for one redraw; a prompt's line of ten
// million characters is held to the 79 an answer keeps.
TEST_F(ScriptCliTest, RedrawRequestsMergeAndLongAnswersAreCut) {
    const auto started = std::chrono::steady_clock::now();
    // --max-seconds 5 also stops the tool itself if the redraws were slow, in which case the exit
    // status of 0 fails as well as the timing.
    const auto flood = RunScript(
        {Script("For i = 1 To 200000 : Document.DataChanged : Next"), "--max-seconds", "5"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(flood.status, 0) << flood.err;
    const auto answer =
        RunScript({Script("x = Document.InputBox(\"a\")\nMsgBox Len(Document.Buffer)")},
                  std::string(10'000'000, '7') + "\n");
    EXPECT_EQ(answer.status, 0) << answer.err;
    EXPECT_EQ(answer.out, "79\n");
}

TEST_F(ScriptCliTest, TheTextExampleWritesChannelOneLineByLineToTheChosenFile) {
    const std::string input = dir.File("in.wav"), text = dir.File("ch1.txt");
    ASSERT_EQ(test::RunProcess("sox", {"-n", "-r", "8000", "-c", "1", "-b", "16", input, "synth", "0.01",
                                       "sine", "500", "vol", "0.5"})
                  .status,
              0);
    const auto original = test::ReadBackWave(input);
    const auto result = RunScript({Example("ch1_as_text.txt"), input}, text + "\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "80 samples written to " + text + "\n");
    std::string expected;
    for (const std::int16_t s : original.ch1)
        expected += std::to_string(s) + "\n";
    EXPECT_EQ(test::ReadFileBytes(text), expected);
}

TEST_F(ScriptCliTest, MessagesGoToStandardOutputAndPromptsReadStandardInput) {
    const std::string script = Script(
        "Document.MessageBox Document.InputBox(\"gain\") & \"|\" & Document.Buffer\n"
        "MsgBox Document.FileDialog(1, \"*.dat\") & \"|\" & Document.Buffer\n"
        "MsgBox Document.InputBox(\"more\") & \"|\" & Document.Buffer & \"|\" & Document.FileDialog(0, \"*\")\n"
        "MsgBox MsgBox(\"sure?\", vbYesNo)");
    const auto result = RunScript({script}, "2.5\r\n/tmp/x.dat\n");
    EXPECT_EQ(result.status, 0) << result.err;
    // Traced line by line. InputBox returns the first line with its CR LF removed and also leaves
    // it in Buffer. FileDialog returns 0 and leaves the second line in Buffer. With input used up,
    // InputBox gives an empty answer and an empty Buffer, and FileDialog returns -1. The Yes/No
    // MsgBox prints its prompt and returns 6.
    EXPECT_EQ(result.out, "2.5|2.5\n0|/tmp/x.dat\n0||-1\nsure?\n6\n");
}

TEST_F(ScriptCliTest, AScriptErrorGoesToStandardErrorWithExitStatusOne) {
    const std::string out = dir.File("never.wav");
    const auto result = RunScript({Script("MsgBox \"first\"\nIf x Then\n  y = (1 +\nEnd If\n"), "--out", out});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");  // nothing ran
    // "  y = (1 +" is 10 characters long, so Char:11 is the place just past its end where an
    // expression was expected. The ten dashes and the v point to that column.
    EXPECT_EQ(result.err,
              "Source:'VBScript compilation error'\nFile:'File'  Line:3  Char:11\n"
              "Error:1023  'Expected expression'\n----------v\n  y = (1 +\n");
    // A script that fails to compile leaves no --out file behind.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(ScriptCliTest, MaxSecondsStopsARunawayScript) {
    // The empty Do ... Loop never ends. The expected output shows that text printed before the 0.3
    // s stop is still kept.
    const auto result = RunScript({Script("MsgBox \"looping\"\nDo\nLoop"), "--max-seconds", "0.3"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "looping\n");
    EXPECT_NE(result.err.find("Error:10001  'Script stopped'"), std::string::npos) << result.err;
}

TEST_F(ScriptCliTest, BadInvocationsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const std::string script = Script("MsgBox 1");
    // Status 2 marks an argument the tool rejects. Status 1 marks a script path that cannot be
    // read.
    const Case cases[] = {
        {{}, 2, "needs the script to run"},
        {{script, "--max-seconds", "0"}, 2, "--max-seconds needs a number above 0"},
        {{script, "--max-seconds", "soon"}, 2, "--max-seconds needs a number"},
        {{dir.File("missing.txt")}, 1, "Cannot read the script"},
        {{script, "--out", ""}, 2, "--out needs a file name"},
    };
    for (const Case& c : cases) {
        const auto result = RunScript(c.args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace kelvane
