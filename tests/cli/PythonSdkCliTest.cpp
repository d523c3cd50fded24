#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "sources/WaveFile.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/WaveFiles.h"

namespace kelvane {
namespace {

const std::string kSdk = std::string(KELVANE_TESTS_DIR) + "/../sdk/python";

// Extension programs in Python, started by kelvane-cli through a wrapper
// script (the instrument starts a program without arguments).
class PythonSdkCliTest : public ::testing::Test {
  protected:
    // A wrapper that runs `example` with the SDK on the path; without numpy
    // when `numpy` is false.
    std::string Wrapper(const std::string& example, bool numpy,
                        const std::string& environment = "") {
        const std::string path = dir.File(example + ".sh");
        const std::string script = std::string(KELVANE_EXAMPLES_DIR) + "/" + example;
        std::ofstream(path)
            << "#!/bin/sh\nexport PYTHONPATH=" << kSdk << "\n"
            << environment
            << (numpy
                    ? "exec /usr/bin/python3 " + script
                    : "exec /usr/bin/python3 -c 'import runpy, sys; sys.modules[\"numpy\"] = None; "
                      "runpy.run_path(sys.argv[1], run_name=\"__main__\")' " +
                          script)
            << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    test::TempDir dir;
};

// The numpy peak finder marks each crest of a sine on channel 2.
TEST_F(PythonSdkCliTest, ThePeakFinderMarksEveryCrestOnChannelTwo) {
    std::vector<std::int16_t> tone(2000), zero(2000, 0);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(
            std::lround(10000 * std::sin(2 * M_PI * static_cast<double>(i) / 100 + 0.3)));
    const std::string input = dir.File("in.wav"), out = dir.File("out.wav");
    ASSERT_EQ(WriteWaveStereo(input, 8000, tone, zero), std::nullopt);
    const auto run =
        test::RunCli({"extension", Wrapper("peak_marker.py", true), input, "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto result = test::ReadBackWave(out);
    ASSERT_EQ(result.ch2.size(), 2000u);
    EXPECT_EQ(result.ch1, tone);
    for (std::size_t i = 1; i + 1 < tone.size(); ++i) {
        const bool crest = tone[i] > tone[i - 1] && tone[i] >= tone[i + 1] && tone[i] > 5000;
        EXPECT_EQ(result.ch2[i], crest ? 32767 : 0) << i;
    }
}

// The gain and filter example works with the standard library alone.
TEST_F(PythonSdkCliTest, TheGainAndFilterRewritesBothChannelsWithoutNumpy) {
    std::vector<std::int16_t> one(300), two(300);
    for (std::size_t i = 0; i < one.size(); ++i) {
        one[i] = static_cast<std::int16_t>(i % 2 == 0 ? 3000 : -3000);
        two[i] = 6000;
    }
    const std::string input = dir.File("in.wav"), out = dir.File("out.wav");
    ASSERT_EQ(WriteWaveStereo(input, 8000, one, two), std::nullopt);
    const auto run = test::RunCli(
        {"extension", Wrapper("gain_filter.py", false, "export GAIN=0.25\n"), input, "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto result = test::ReadBackWave(out);
    EXPECT_EQ(result.ch2[150], 1500);  // a quarter of 6000, smooth already
    EXPECT_EQ(result.ch1[150], -250);  // (-3000 + 3000 - 3000) / 3, a quarter of it
    EXPECT_EQ(result.ch1[151], 250);
}

// Started outside the instrument, the module says so and the program ends.
TEST_F(PythonSdkCliTest, OutsideTheInstrumentTheModuleSaysSo) {
    const auto run =
        test::RunProcess("env", {"-i", "PYTHONPATH=" + kSdk, "/usr/bin/python3",
                                 std::string(KELVANE_EXAMPLES_DIR) + "/gain_filter.py"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("not started by Kelvane: PROCESSID, HWND, CH1ADDR, CH2ADDR, LEN, FS missing"),
        std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace kelvane
