#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using test::RunCli;
using test::RunProcess;

// kelvane-cli opens libsndfile and PortAudio only when a command first calls
// into them. These tests run the real program: a compressed file is read
// through the library opened on demand, and a library that cannot be opened
// (an empty file of its name found first on LD_LIBRARY_PATH) is reported with
// the loader's reason while everything that does not need it still works.
class LazyLibrariesCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto made =
            RunProcess("sox", {"-r", "8000", "-n", "-c", "2", "-b", "16", dir.File("in.wav"),
                               "synth", "0.2", "sine", "300", "sine", "1200", "vol", "0.5"});
        ASSERT_EQ(made.status, 0) << made.err;
        ASSERT_EQ(RunProcess("sox", {dir.File("in.wav"), dir.File("in.flac")}).status, 0);
        for (const char* name : {"libsndfile.so.1", "libportaudio.so.2"})
            std::ofstream(dir.File(name));  // empty: "file too short"
    }
    // kelvane-cli with the broken libraries found first.
    test::ProcessResult RunWithBrokenLibraries(const std::vector<std::string>& args) {
        std::vector<std::string> command = {"LD_LIBRARY_PATH=" + dir.path().string(), KELVANE_CLI};
        command.insert(command.end(), args.begin(), args.end());
        return RunProcess("env", command);
    }
    test::TempDir dir;
};

TEST_F(LazyLibrariesCliTest, ACompressedFileReadsAsItsWav) {
    const auto wav = RunCli({"render", dir.File("in.wav"), "--display", "power", "--data", "-"});
    const auto flac = RunCli({"render", dir.File("in.flac"), "--display", "power", "--data", "-"});
    ASSERT_EQ(wav.status, 0) << wav.err;
    ASSERT_EQ(flac.status, 0) << flac.err;
    EXPECT_FALSE(wav.out.empty());
    EXPECT_EQ(flac.out, wav.out);
}

TEST_F(LazyLibrariesCliTest, AMissingLibraryFailsOnlyWhatNeedsIt) {
    const auto flac = RunWithBrokenLibraries({"render", dir.File("in.flac"), "--data", "-"});
    EXPECT_EQ(flac.status, 2);
    EXPECT_NE(flac.err.find("as another audio format: " + dir.File("libsndfile.so.1") +
                            ": file too short"),
              std::string::npos)
        << flac.err;

    const auto record = RunWithBrokenLibraries({"record", dir.File("out.wav")});
    EXPECT_EQ(record.status, 2);
    EXPECT_NE(record.err.find("Init DirectSound Error.\n" + dir.File("libportaudio.so.2") +
                              ": file too short"),
              std::string::npos)
        << record.err;

    const auto wav = RunWithBrokenLibraries({"render", dir.File("in.wav"), "--data", "-"});
    EXPECT_EQ(wav.status, 0) << wav.err;
    EXPECT_EQ(wav.out, RunCli({"render", dir.File("in.wav"), "--data", "-"}).out);
}

}  // namespace
}  // namespace kelvane
