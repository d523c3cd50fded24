#include "extensions/ConsoleRedirector.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "support/Process.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

// Keeps every chunk the child writes.
class RecordingRedirector : public ConsoleRedirector {
  public:
    ~RecordingRedirector() override { Close(); }
    std::vector<std::string> Chunks() {
        const std::lock_guard lock(mutex_);
        return chunks_;
    }

  protected:
    void WriteStdOut(const std::string& text) override {
        const std::lock_guard lock(mutex_);
        chunks_.push_back(text);
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> chunks_;
};

class ConsoleRedirectorTest : public ::testing::Test {
  protected:
    // Starts the test child doing `mode`.
    bool OpenChild(const char* mode) {
        ::setenv("KELVANE_CHILD", mode, 1);
        return redirector.Open(KELVANE_TEST_CHILD);
    }
    // Waits until the output thread has ended by itself.
    bool WaitForThreadEnd() {
        for (int i = 0; i < 500 && redirector.threadExitCode() == -2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return redirector.threadExitCode() != -2;
    }
    RecordingRedirector redirector;
};

// The output comes in large blocks; the child is reaped as soon as it
// ends (no zombie is left for the next run) and its status is kept.
TEST_F(ConsoleRedirectorTest, OutputComesInLargeBlocksAndTheChildIsReapedAtOnce) {
    const std::size_t open = test::OpenDescriptors();
    ASSERT_TRUE(OpenChild("write1000"));
    const pid_t child = redirector.child();
    ASSERT_TRUE(WaitForThreadEnd());
    EXPECT_EQ(redirector.threadExitCode(), 0);  // the child's end
    EXPECT_EQ(redirector.Chunks(), std::vector<std::string>{std::string(1000, 'x')});
    EXPECT_EQ(::kill(child, 0), -1);  // reaped: not even a zombie
    EXPECT_TRUE(WIFEXITED(redirector.waitStatus()) && WEXITSTATUS(redirector.waitStatus()) == 0);

    ASSERT_TRUE(OpenChild("fail"));
    ASSERT_TRUE(WaitForThreadEnd());
    EXPECT_TRUE(WIFEXITED(redirector.waitStatus()) && WEXITSTATUS(redirector.waitStatus()) == 3);
    ASSERT_TRUE(OpenChild("crash"));
    ASSERT_TRUE(WaitForThreadEnd());
    EXPECT_TRUE(WIFSIGNALED(redirector.waitStatus()) &&
                WTERMSIG(redirector.waitStatus()) == SIGSEGV);
    redirector.Close();
    EXPECT_EQ(test::OpenDescriptors(), open);  // three runs back to back leave nothing open
}

// Whoever sees the child's end first, its output is all read: a close that
// follows at once (as kelvane-cli's wait does) still gets the last of it.
TEST_F(ConsoleRedirectorTest, ACloseRightAfterTheEndStillReadsTheLastOutput) {
    for (int run = 0; run < 50; ++run) {
        ASSERT_TRUE(OpenChild("write1000"));
        while (!redirector.ChildEnded())
            std::this_thread::yield();
        redirector.Close();
        std::string all;
        for (const std::string& chunk : redirector.Chunks())
            all += chunk;
        ASSERT_EQ(all.size(), 1000u * static_cast<std::size_t>(run + 1)) << "run " << run;
    }
}

// A program still writing when its redirector closes (a second run starts)
// is not killed by SIGPIPE: its writes fail and it ends as it chooses.
TEST_F(ConsoleRedirectorTest, AProgramWritingToAClosedPipeIsNotKilled) {
    ASSERT_TRUE(OpenChild("endless"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    redirector.Close();
    for (int i = 0; i < 500 && !redirector.ChildEnded(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(redirector.ChildEnded());
    EXPECT_TRUE(WIFEXITED(redirector.waitStatus()))
        << "ended by signal " << WTERMSIG(redirector.waitStatus());
    EXPECT_EQ(WEXITSTATUS(redirector.waitStatus()), 0);
}

TEST_F(ConsoleRedirectorTest, StandardErrorArrivesInTheSameStream) {
    ASSERT_TRUE(OpenChild("mixed"));
    ASSERT_TRUE(WaitForThreadEnd());
    std::string all;
    for (const std::string& chunk : redirector.Chunks())
        all += chunk;
    EXPECT_EQ(all, "to standard output\nto standard error\n");
}

TEST_F(ConsoleRedirectorTest, AMissingProgramIsErrorTwo) {
    EXPECT_FALSE(redirector.Open("/no/such/program"));
    EXPECT_EQ(redirector.lastError(), 2);
    EXPECT_EQ(redirector.Chunks(),
              (std::vector<std::string>{"\r\nError message: ", "Redirect console error: 2\r\n"}));
    EXPECT_FALSE(redirector.Open("/etc/passwd"));  // not a program
    EXPECT_EQ(redirector.Chunks().back(), "Redirect console error: d\r\n");  // EACCES, 13
}

TEST_F(ConsoleRedirectorTest, CloseStopsTheThreadOfAChildThatNeverEndsAndLeavesItRunning) {
    ASSERT_TRUE(OpenChild("sleep"));
    const pid_t child = redirector.child();
    redirector.Close();
    EXPECT_EQ(redirector.threadExitCode(), 1);  // ended through the stop request
    EXPECT_TRUE(redirector.Chunks().empty());   // not "The redir thread is dead"
    EXPECT_EQ(::kill(child, 0), 0);             // the child runs on
    EXPECT_FALSE(redirector.ChildEnded());
    ::kill(child, SIGKILL);
    for (int i = 0; i < 500 && !redirector.ChildEnded(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(redirector.ChildEnded());
}

TEST_F(ConsoleRedirectorTest, TheChildInheritsNoDescriptorNorBlockedSignalAndHasItsOwnSession) {
    test::TempDir dir;
    sigset_t rtmin;
    sigemptyset(&rtmin);
    sigaddset(&rtmin, SIGRTMIN);
    ::pthread_sigmask(SIG_BLOCK, &rtmin, nullptr);  // as the instrument does
    std::ofstream open(dir.File("held-open.txt"));  // a descriptor of this process
    ::setenv("KELVANE_CHILD_REPORT", dir.File("report.txt").c_str(), 1);
    ASSERT_TRUE(OpenChild("report"));
    ASSERT_TRUE(WaitForThreadEnd());
    std::ifstream report(dir.File("report.txt"));
    std::stringstream text;
    text << report.rdbuf();
    EXPECT_NE(text.str().find("extra descriptors: \n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("SIGRTMIN blocked: 0\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("own session: 1\n"), std::string::npos) << text.str();
}

TEST_F(ConsoleRedirectorTest, ANewOpenFollowsOnlyTheLatestChild) {
    ASSERT_TRUE(OpenChild("sleep"));
    const pid_t first = redirector.child();
    ASSERT_TRUE(OpenChild("write1000"));
    EXPECT_NE(redirector.child(), first);
    ASSERT_TRUE(WaitForThreadEnd());
    EXPECT_EQ(redirector.Chunks(), std::vector<std::string>{std::string(1000, 'x')});
    ::kill(first, SIGKILL);
}

}  // namespace
}  // namespace kelvane
