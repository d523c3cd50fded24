/*
 * Tests the CGI extension command. The command asks the host for a program, starts it under the
 * shared extension redirector and gives it environment variables holding the process id, the
 * window handle and the addresses of instrument data. The test child is steered by KELVANE_CHILD
 * and related variables. In report mode it writes what it finds to a file, which the tests compare
 * with ContractVariables(). Once a run ends, CmdExtensionEnded is posted, and running that command
 * shows a message only for a failure.
 */
#include "extensions/CgiExtension.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "shell/CommandSet.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"
#include "support/TempDir.h"

namespace kelvane {
namespace {

class CgiExtensionTest : public test::InstrumentTest {
  protected:
    void TearDown() override {
        extensionRedirector().Close();
        InstrumentTest::TearDown();
    }
    // Runs the test child as a CGI program that reports what it finds, and
    // returns the report.
    std::string RunReportingChild() {
        ::setenv("KELVANE_CHILD", "report", 1);
        ::setenv("KELVANE_CHILD_REPORT", dir.File("report.txt").c_str(), 1);
        // The fake host's file dialog answers with the queued choice, here the test child's path.
        host.choices.push_back(KELVANE_TEST_CHILD);
        EXPECT_TRUE(RunCommand(CmdCgiExtension));
        // Polls every 10 ms, for up to about 5 seconds, until the child has ended, so the report
        // file is complete before it is read.
        for (int i = 0; i < 500 && !extensionRedirector().ChildEnded(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(dir.File("report.txt")).rdbuf();
        return text.str();
    }
    test::FakeHost host;
    test::TempDir dir;
};

TEST_F(CgiExtensionTest, TheChildFindsTheInstrumentThroughTheSixVariables) {
    // 0x1234567890 is 78187493520 in decimal, the HWND value checked below. It is wider than 32
    // bits, so a truncated id would show.
    instrument.mainWindow = 0x1234567890ULL;  // a window id wider than 32 bits
    const std::string report = RunReportingChild();
    EXPECT_EQ(host.filters, std::vector<std::string>{"CGI Files (*)|*|"});
    std::string expected = "parent is PROCESSID: 1\n";
    for (const std::string& variable : ContractVariables())
        expected += variable + "\n";
    expected += "length 4096 rate 22050\n";  // read in this process's memory
    EXPECT_NE(report.find(expected), std::string::npos) << report;
    EXPECT_NE(report.find("HWND=78187493520\n"), std::string::npos);
    const auto address = std::to_string(reinterpret_cast<std::uintptr_t>(&instrument.sampleCount));
    EXPECT_EQ(ContractVariables()[4], "LEN=" + address);
    EXPECT_EQ(ContractVariables()[0].rfind("PROCESSID=", 0), 0u);
}

TEST_F(CgiExtensionTest, EveryUseGivesTheSameAddresses) {
    const std::string first = RunReportingChild();
    instrument.sampleCount = 1024;
    const std::string second = RunReportingChild();
    auto addresses = [](const std::string& report) {
        // Cuts out the span from CH1ADDR= up to the length line. Only the addresses are compared,
        // while the sample count is allowed to differ.
        return report.substr(report.find("CH1ADDR="), report.find("length") - report.find("CH1ADDR="));
    };
    EXPECT_EQ(addresses(first), addresses(second));
    EXPECT_NE(second.find("length 1024"), std::string::npos);
}

// When a program ends, the window hears of it; a failure is shown with the
// last lines of its output, a success says nothing.
TEST_F(CgiExtensionTest, AProgramThatFailsIsReportedWhenItEnds) {
    ::setenv("KELVANE_CHILD", "fail", 1);
    host.choices.push_back(KELVANE_TEST_CHILD);
    RunCommand(CmdCgiExtension);
    ASSERT_TRUE(host.WaitForPosted(CmdExtensionEnded));
    RunCommand(CmdExtensionEnded);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"kelvane_test_child exited with status 3. Its last output:\n"
                                       "starting\nno data to work on"});
    ::setenv("KELVANE_CHILD", "write1000", 1);
    host.choices.push_back(KELVANE_TEST_CHILD);
    RunCommand(CmdCgiExtension);
    ASSERT_TRUE(host.WaitForPosted(CmdExtensionEnded));
    RunCommand(CmdExtensionEnded);
    // The successful run adds no message, so only the earlier failure's message remains.
    EXPECT_EQ(host.messages.size(), 1u);
}

// A program of an earlier run still working keeps its access to the
// instrument's memory when the next run starts.
TEST_F(CgiExtensionTest, OverlappingRunsBothReachTheInstrument) {
    ::setenv("KELVANE_CHILD", "report", 1);
    ::setenv("KELVANE_CHILD_REPORT", dir.File("first.txt").c_str(), 1);
    ::setenv("KELVANE_CHILD_DELAY_MS", "300", 1);
    host.choices.push_back(KELVANE_TEST_CHILD);
    // The first child waits 300 ms, so it is still running when the second run starts.
    RunCommand(CmdCgiExtension);
    ::unsetenv("KELVANE_CHILD_DELAY_MS");
    const std::string second = RunReportingChild();
    EXPECT_NE(second.find("length 4096"), std::string::npos) << second;
    std::string first;  // written once the first program, still running, has read
    // Rereads first.txt every 10 ms, for up to about 3 seconds, until a newline follows "length",
    // meaning that line is complete.
    for (int i = 0; i < 300 && first.find('\n', first.find("length")) == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(dir.File("first.txt")).rdbuf();
        first = text.str();
    }
    EXPECT_NE(first.find("length 4096"), std::string::npos) << first;
}

TEST_F(CgiExtensionTest, AProgramThatCannotStartIsReportedAndACancelDoesNothing) {
    host.choices.push_back("/no/such/program");
    RunCommand(CmdCgiExtension);
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Cannot start \"/no/such/program\": No such file or directory"});
    // With no choice queued, the dialog counts as cancelled and no message is added.
    RunCommand(CmdCgiExtension);  // cancelled
    EXPECT_EQ(host.messages.size(), 1u);
}

}  // namespace
}  // namespace kelvane
