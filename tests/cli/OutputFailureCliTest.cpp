#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::RunProcess;

// Runs kelvane-cli from a shell that prepares the failure first: `prelude`
// runs before the CLI, whose arguments follow.
test::ProcessResult CliAfter(const std::string& prelude, const std::vector<std::string>& args) {
    std::vector<std::string> shellArgs = {"-c", prelude + "\nexec \"$@\"", "sh", KELVANE_CLI};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return RunProcess("bash", shellArgs);
}

// A file size limit of 1 KiB makes every larger write fail (EFBIG) without
// root; the signal it would raise is ignored, as a careful shell does.
const std::string kSmallFileLimit = "trap '' XFSZ; ulimit -f 1";

class OutputFailureCliTest : public ::testing::Test {
  protected:
    // Every file in the test folder, by name, so a left-over temporary shows.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    test::TempDir dir;
};

TEST_F(OutputFailureCliTest, AFailedWriteKeepsEveryOldFileAndLeavesNoTemporary) {
    const std::string png = dir.File("old.png"), data = dir.File("old.txt");
    const std::string wav = dir.File("old.wav");
    std::ofstream(png) << "previous picture";
    std::ofstream(data) << "previous data";
    std::ofstream(wav) << "previous wave";
    const auto render = CliAfter(kSmallFileLimit, {"render", "--png", png, "--data", data});
    EXPECT_EQ(render.status, 1) << render.err;
    EXPECT_NE(render.err.find("cannot write"), std::string::npos) << render.err;
    EXPECT_NE(render.err.find("File too large"), std::string::npos) << render.err;
    const auto generate = CliAfter(kSmallFileLimit, {"generate", wav});
    EXPECT_EQ(generate.status, 1) << generate.err;
    EXPECT_EQ(ReadFileBytes(png), "previous picture");
    EXPECT_EQ(ReadFileBytes(data), "previous data");
    EXPECT_EQ(ReadFileBytes(wav), "previous wave");
    EXPECT_EQ(Names(), (std::vector<std::string>{"old.png", "old.txt", "old.wav"}));
}

TEST_F(OutputFailureCliTest, AFullFilesystemKeepsTheOldFile) {
    const fs::path mount = dir.path() / "small";
    fs::create_directory(mount);
    if (::geteuid() != 0 || ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=8k") != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    const std::string png = (mount / "view.png").string();
    std::ofstream(png) << "previous picture";
    // The picture of a display is far larger than the 8 KiB that fit.
    const auto result = test::RunCli({"render", "--display", "wavelet-color", "--png", png});
    const std::string kept = ReadFileBytes(png);
    const auto left = std::distance(fs::directory_iterator(mount), fs::directory_iterator());
    ::umount(mount.c_str());
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
    EXPECT_TRUE(kept == "previous picture") << kept.size() << " bytes";
    EXPECT_EQ(left, 1);
}

TEST_F(OutputFailureCliTest, AFailingStandardOutputIsReported) {
    const auto result = CliAfter("exec >/dev/full", {"render", "--data", "-"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "kelvane-cli render: cannot write standard output: No space left on device\n");
    const auto closed = CliAfter("exec >&-", {"render", "--labels", "-"});
    EXPECT_EQ(closed.status, 1);
    EXPECT_NE(closed.err.find("cannot write standard output"), std::string::npos);
}

// A run whose other outputs fail (a device that is full, a standard output
// that is) changes no file: all outputs change, or none.
TEST_F(OutputFailureCliTest, AFailingDeviceOrStandardOutputLeavesTheGoodFilesAlone) {
    const std::string png = dir.File("good.png");
    std::ofstream(png) << "previous picture";
    const auto device = test::RunCli({"render", "--png", png, "--data", "/dev/full"});
    EXPECT_EQ(device.status, 1);
    EXPECT_NE(device.err.find("cannot write /dev/full: No space left on device"), std::string::npos)
        << device.err;
    EXPECT_EQ(ReadFileBytes(png), "previous picture");
    const auto output = CliAfter("exec >/dev/full", {"render", "--png", png, "--data", "-"});
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(ReadFileBytes(png), "previous picture");
    EXPECT_EQ(Names(), std::vector<std::string>{"good.png"});
}

// A name close to the 255-byte limit can be written: the temporary beside
// it has a short name of its own.
TEST_F(OutputFailureCliTest, ALongNameCanBeWritten) {
    const std::string name = std::string(240, 'n') + ".png";
    const auto result = test::RunCli({"render", "--png", dir.File(name)});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Names(), std::vector<std::string>{name});
}

TEST_F(OutputFailureCliTest, OutputsThatAreNotRegularFilesAreWrittenInPlace) {
    const auto toNull = test::RunCli({"render", "--png", "/dev/null"});
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    const std::string fifo = dir.File("pipe"), copy = dir.File("copy.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto piped = CliAfter("cat '" + fifo + "' > '" + copy + "' &", {"render", "--data", fifo});
    EXPECT_EQ(piped.status, 0) << piped.err;
    for (int i = 0; i < 200 && ReadFileBytes(copy).size() < 10; ++i)
        ::usleep(10000);  // the reader drains the pipe after the CLI has gone
    EXPECT_EQ(ReadFileBytes(copy).substr(0, 8), "1\r\n512\r\n");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

}  // namespace
}  // namespace kelvane
