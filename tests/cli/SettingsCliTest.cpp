#include <gtest/gtest.h>

#include <fstream>

#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

using test::ReadFileBytes;
using test::RunCli;

class SettingsCliTest : public ::testing::Test {
  protected:
    test::TempDir dir;
};

// A set-up made on the command line is saved after the steps and loaded
// before them: --set given after --settings wins, and the saved files of two
// runs that set the same agree byte for byte.
TEST_F(SettingsCliTest, SettingsAreSavedAfterTheStepsAndLoadedBeforeThem) {
    const std::string first = dir.File("first.ini"), second = dir.File("second.ini");
    auto run = RunCli({"generate", dir.File("a.wav"), "--set", "filterOrder=5", "--set",
                       "recordDevice=USB Card", "--command", "32790", "--save-settings", first});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string saved = ReadFileBytes(first);
    EXPECT_NE(saved.find("\nfilterOrder=5\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nrecordDevice=\"USB Card\"\n"), std::string::npos);

    run = RunCli({"render", "--set", "filterOrder=9", "--settings", first, "--save-settings",
                  second, "--png", dir.File("a.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string again = ReadFileBytes(second);
    EXPECT_NE(again.find("\nfilterOrder=9\n"), std::string::npos);  // --set after the file
    EXPECT_NE(again.find("\nrecordDevice=\"USB Card\"\n"), std::string::npos);

    run = RunCli(
        {"render", "--settings", first, "--save-settings", second, "--png", dir.File("b.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(second), saved);
}

// A refused settings file is bad input: status 2, its line named, and no
// output written. Keys it does not know are said and passed over.
TEST_F(SettingsCliTest, ARefusedFileWritesNothingAndUnknownKeysAreSaid) {
    std::ofstream(dir.File("bad.ini")) << "[Kelvane]\nfilterOrder=8\nanalyserFftSize=1000\n";
    const auto refused =
        RunCli({"render", "--settings", dir.File("bad.ini"), "--png", dir.File("x.png")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("line 3: analyserFftSize needs a power of two"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::ifstream(dir.File("x.png")).good());

    std::ofstream(dir.File("newer.ini")) << "[Kelvane]\nturboMode=1\noctaveWeighting=2\n";
    const auto newer = RunCli(
        {"render", "--settings", dir.File("newer.ini"), "--save-settings", dir.File("out.ini")});
    ASSERT_EQ(newer.status, 0) << newer.err;
    EXPECT_NE(newer.err.find("line 2: turboMode is not a setting, passed over"), std::string::npos)
        << newer.err;
    EXPECT_NE(ReadFileBytes(dir.File("out.ini")).find("\noctaveWeighting=2\n"), std::string::npos);
}

// Fit Level (33013) takes the waveform's axis to the signal's peak: the
// read-out's plot area says so.
TEST_F(SettingsCliTest, FitLevelTakesTheAxisToThePeak) {
    const std::string tone = dir.File("tone.wav");
    ASSERT_EQ(RunCli({"generate", tone, "--set", "generatorPar1[1]=2900"}).status, 0);
    const auto fitted = RunCli({"render", tone, "--command", "33013", "--axes", "-"});
    ASSERT_EQ(fitted.status, 0) << fitted.err;
    EXPECT_NE(fitted.out.find("\t-3000\t3000\t"), std::string::npos) << fitted.out;
}

}  // namespace
}  // namespace kelvane
