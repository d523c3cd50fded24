/*
 * Tests WriteOutputFile, which writes a single file, and OutputStage, which stages several files
 * and lands them together on Commit. Each test gets its own temporary directory. Both return
 * std::nullopt on success or a message of the form "cannot write <path>: <system error text>". The
 * tests check that a replaced file keeps its permission bits. They also check that a failed write
 * leaves the old contents and no extra directory entry, and that an uncommitted stage changes
 * nothing. Devices and symlinks are written through rather than replaced.
 */
#include "core/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

class OutputFileTest : public ::testing::Test {
  protected:
    // Counts the entries in the test directory; a count of one after a write shows no temporary
    // file was left beside the target.
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
    }
    test::TempDir dir;
};

// Makes every write beyond `bytes` fail with EFBIG for the life of the scope,
// as a full disk would, without needing one.
class FileSizeLimit {
  public:
    // The old limit and SIGXFSZ handler are saved so the destructor can restore both. With SIGXFSZ
    // ignored, a write past the limit fails with EFBIG instead of ending the process. Only the
    // soft limit is lowered; the hard limit stays.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(OutputFileTest, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    const std::string path = dir.File("out.txt");
    ASSERT_EQ(WriteOutputFile(path, "first"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(path), "first");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(WriteOutputFile(path, "second, longer"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(path), "second, longer");
    struct stat status {};
    ::stat(path.c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(EntryCount(), 1u);  // no temporary left
}

TEST_F(OutputFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string path = dir.File("kept.txt");
    std::ofstream(path) << "precious";
    {
        FileSizeLimit limit(1000);
        // Under the 1000-byte cap, this 5000-byte write fails partway, so the error carries the
        // EFBIG text.
        const auto error = WriteOutputFile(path, std::string(5000, 'x'));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, "cannot write " + path + ": File too large");
    }
    EXPECT_EQ(ReadFileBytes(path), "precious");
    EXPECT_EQ(EntryCount(), 1u);
    EXPECT_EQ(WriteOutputFile(dir.File("no/such/folder.txt"), "x"),
              "cannot write " + dir.File("no/such/folder.txt") + ": No such file or directory");
    EXPECT_EQ(WriteOutputFile("", "x"), "cannot write a file without a name");
}

TEST_F(OutputFileTest, AStageLandsAllOrNothing) {
    const std::string a = dir.File("a.txt"), b = dir.File("b.txt");
    std::ofstream(a) << "old a";
    {
        OutputStage stage;
        ASSERT_EQ(stage.Stage(a, "new a"), std::nullopt);
        EXPECT_NE(stage.Stage(dir.File("missing/b.txt"), "new b"), std::nullopt);
    }  // given up: the staged temporary goes, a keeps its old contents
    EXPECT_EQ(ReadFileBytes(a), "old a");
    EXPECT_EQ(EntryCount(), 1u);
    OutputStage stage;
    ASSERT_EQ(stage.Stage(a, "new a"), std::nullopt);
    ASSERT_EQ(stage.Stage(b, "new b"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(a), "old a");  // nothing lands before the commit
    ASSERT_EQ(stage.Commit(), std::nullopt);
    EXPECT_EQ(ReadFileBytes(a), "new a");
    EXPECT_EQ(ReadFileBytes(b), "new b");
}

TEST_F(OutputFileTest, DevicesAndLinksAreWrittenWhereTheyPoint) {
    EXPECT_EQ(WriteOutputFile("/dev/null", "gone"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // /dev/full opens but refuses every write with ENOSPC, which exercises the error path on a
    // device.
    EXPECT_EQ(WriteOutputFile("/dev/full", "x"), "cannot write /dev/full: No space left on device");

    const std::string target = dir.File("target.txt"), link = dir.File("link.txt");
    std::ofstream(target) << "old";
    fs::create_symlink(target, link);
    ASSERT_EQ(WriteOutputFile(link, "through the link"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), "through the link");
}

}  // namespace
}  // namespace kelvane
