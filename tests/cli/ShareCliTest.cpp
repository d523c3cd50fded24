/*
 * Checks the serve and fetch subcommands against Python programs in the tests folder.
 * share_client.py reads what the tool serves. share_server.py answers the tool's fetch, and its
 * arguments choose the length and rate it announces, a byte count to cut after, or trickling,
 * stalling and extra bytes. StartPythonServer launches that server in the background and learns
 * its port from the first line it prints. Each test judges the fetch or serve by exit status,
 * standard-error text, time taken and whether a WAV file appeared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "sources/WaveFile.h"

#include "support/Ports.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/WaveFiles.h"

namespace kelvane {
namespace {

using test::RunProcess;

// A fixed interpreter path, so these tests need python3 at that location.
const std::string kPython = "/usr/bin/python3";
const std::string kClient = std::string(KELVANE_TESTS_DIR) + "/network/share_client.py";
const std::string kServer = std::string(KELVANE_TESTS_DIR) + "/network/share_server.py";

class ShareCliTest : public ::testing::Test {
  protected:
    // Starts the Python server sending LENGTH, RATE (and only CUT bytes);
    // returns its port.
    int StartPythonServer(std::vector<std::string> args) {
        // The script path goes first, so the given args become the script's own arguments.
        args.insert(args.begin(), kServer);
        // Held in the fixture so the server lives on after this call. Starting another one resets
        // the pointer and destroys the previous BackgroundProcess.
        python = std::make_unique<test::BackgroundProcess>(kPython, args);
        const std::string line = python->ReadLine(10000);
        // A first line of "port 40123" gives 40123. Any other line gives -1, which the callers'
        // ASSERT_GT(port, 0) turns into a failure.
        return line.starts_with("port ") ? std::stoi(line.substr(5)) : -1;
    }
    test::TempDir dir;
    std::unique_ptr<test::BackgroundProcess> python;
};

TEST_F(ShareCliTest, OurServerSpeaksTheLayoutToAnIndependentClient) {
    const std::string input = dir.File("in.wav");
    // Channel 1 is a ramp from -1500 to 1499, and channel 2 repeats 0, 7, ..., 693 every 100
    // samples. This makes the first value, last value and sum of a block easy to predict.
    std::vector<std::int16_t> one(3000), two(3000);
    for (int i = 0; i < 3000; ++i) {
        one[i] = static_cast<std::int16_t>(i - 1500);
        two[i] = static_cast<std::int16_t>(7 * (i % 100));
    }
    ASSERT_EQ(WriteWaveStereo(input, 22050, one, two), std::nullopt);
    const int port = test::FreePort();
    test::BackgroundProcess server(KELVANE_CLI, {"serve", input, "--port", std::to_string(port),
                                                 "--count", "1"});
    ASSERT_EQ(server.ReadLine(10000),
              "serving on port " + std::to_string(port) + " (every IPv4 interface)");
    const auto client = RunProcess(kPython, {kClient, "127.0.0.1", std::to_string(port)});
    ASSERT_EQ(client.status, 0) << client.err;
    // Only 2048 samples per channel are summed because one block carries that many. 8200 bytes is
    // 8 header bytes followed by 2 × 2048 samples of 2 bytes each.
    long sum1 = 0, sum2 = 0;
    for (int i = 0; i < 2048; ++i) {
        sum1 += one[i];
        sum2 += two[i];
    }
    std::ostringstream expected;
    expected << "bytes 8200\nlength 3000 rate 22050\nch1 -1500 " << one[2047] << " " << sum1
             << "\nch2 0 " << two[2047] << " " << sum2 << "\n";
    EXPECT_EQ(client.out, expected.str());
    // Polls every 20 ms for at most 100 × 20 ms = 2 s, waiting for the server to exit on its own.
    for (int i = 0; i < 100 && server.Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(server.Running());  // --count 1: done after one transfer
}

TEST_F(ShareCliTest, OurClientFetchesFromAnIndependentServer) {
    // The server announces 4096 samples at 22050 Hz, but only one block of 2048 per channel
    // arrives.
    const int port = StartPythonServer({"4096", "22050"});
    ASSERT_GT(port, 0);
    const std::string out = dir.File("fetched.wav");
    const auto result = test::RunCli({"fetch", "127.0.0.1", "--port", std::to_string(port),
                                      "--out", out, "--display", "waveform", "--labels", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err,
              "kelvane-cli: 2048 of 4096 samples\n");  // a block holds 2048 of each channel
    const auto fetched = test::ReadBackWave(out);
    EXPECT_EQ(fetched.header.sampleRate, 22050);
    EXPECT_EQ(fetched.header.frameCount, 2048);  // what arrived, no silence after it
    EXPECT_EQ(fetched.ch1[0], -1024);
    EXPECT_EQ(fetched.ch2[2047], 6141);
    // --labels - sends the plot's labels to standard output, which is where the title is looked
    // for.
    EXPECT_NE(result.out.find("WaveForm of Channel 1"), std::string::npos);
}

TEST_F(ShareCliTest, CutTransfersAndImpossibleHeadersWriteNothing) {
    const struct {
        std::vector<std::string> server;
        const char* says;
    } cases[] = {
        {{"4096", "22050", "1000"}, "cut the transfer short"},
        {{"4096", "22050", "5"}, "sent no complete header"},
        {{"999999", "22050"}, "impossible signal (length 999999, rate 22050)"},
        {{"4096", "0"}, "impossible signal (length 4096, rate 0)"},
    };
    // Each case starts a fresh server. The rows cover a stream cut after 1000 bytes, one cut after
    // 5 bytes (before an 8-byte header is complete), a length of 999999, and a rate of 0.
    for (const auto& c : cases) {
        const int port = StartPythonServer(c.server);
        ASSERT_GT(port, 0);
        const std::string out = dir.File("none.wav");
        const auto result =
            test::RunCli({"fetch", "127.0.0.1", "--port", std::to_string(port), "--out", out});
        EXPECT_EQ(result.status, 1) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // No case may create the shared out path, so a file left by one case would also fail every
        // later case.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    const auto silent =
        test::RunCli({"fetch", "127.0.0.1", "--port", std::to_string(test::SilentPort())});
    EXPECT_EQ(silent.status, 1);
    EXPECT_NE(silent.err.find("cannot reach"), std::string::npos);
}

// Hostile peers: one that trickles a byte at a time, one that stalls after
// the header, one that claims a rate no WAV can carry, one that sends more
// than a block. Each fetch ends by its deadline, says why, and writes
// nothing it should not; the extra bytes are simply not read.
TEST_F(ShareCliTest, HostilePeersAreGivenUpByTheDeadline) {
    const struct {
        std::vector<std::string> server;
        int status;
        const char* says;
    } cases[] = {
        {{"2048", "8000", "--trickle", "0.3"}, 1, "sent no complete header within 1000 ms"},
        {{"2048", "8000", "--stall", "8"},
         1,
         "cut the transfer short (8 of 8200 bytes within 1000 ms)"},
        {{"2048", "2147483647"}, 1, "impossible signal (length 2048, rate 2147483647)"},
        {{"2048", "8000", "--extra", "100000"}, 0, ""},
    };
    for (const auto& c : cases) {
        // back() is each row's last argument ("0.3", "8", "2147483647", "100000"), which names the
        // failing row in the trace.
        SCOPED_TRACE(c.server.back());
        const int port = StartPythonServer(c.server);
        ASSERT_GT(port, 0);
        const std::string out = dir.File("peer.wav");
        // Removed first, so the existence check below reflects only this case.
        std::filesystem::remove(out);
        const auto started = std::chrono::steady_clock::now();
        // The spaces around localhost must not stop the last row from succeeding.
        // netTimeoutMs=1000 is the deadline that the messages quote.
        const auto result = test::RunCli({"fetch", " localhost ", "--port", std::to_string(port),
                                          "--set", "netTimeoutMs=1000", "--out", out});
        const auto took = std::chrono::steady_clock::now() - started;
        // 4 s leaves room above the 1000 ms deadline for starting processes, but not for waiting
        // out the stall of 8 s.
        EXPECT_LT(took, std::chrono::seconds(4));  // the deadline, and no more
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // Only the row that succeeds may write a file, even though its peer sent 100000 bytes
        // beyond the block.
        EXPECT_EQ(std::filesystem::exists(out), c.status == 0);
    }
    // Names under .invalid never resolve. An unresolvable address counts as bad input, with status
    // 2 rather than 1.
    const auto unknown = test::RunCli({"fetch", "no-such-host.invalid"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("the share address \"no-such-host.invalid\" does not resolve"),
              std::string::npos)
        << unknown.err;
}

TEST_F(ShareCliTest, ServeRefusesABusyPortAndEndsCleanlyWhenAsked) {
    const int port = test::FreePort();
    // With no input file the server sends its generator's signal, which advances at 20 ticks per
    // second.
    test::BackgroundProcess first(KELVANE_CLI, {"serve", "--port", std::to_string(port),
                                                "--ticks-per-second", "20"});
    ASSERT_EQ(first.ReadLine(10000),
              "serving on port " + std::to_string(port) + " (every IPv4 interface)");
    // A second bind on the same port must fail with the system's error text and status 2 while the
    // first server still listens.
    const auto second = test::RunCli({"serve", "--port", std::to_string(port)});
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.err.find("cannot listen on port " + std::to_string(port) +
                              ": Address already in use"),
              std::string::npos)
        << second.err;
    // The generator runs on the server's timer: two fetches a while apart differ.
    const auto early = RunProcess(kPython, {kClient, "127.0.0.1", std::to_string(port)});
    // 200 ms is four ticks at 20 per second, so the generator has moved on between the two
    // fetches.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto later = RunProcess(kPython, {kClient, "127.0.0.1", std::to_string(port)});
    EXPECT_NE(early.out, later.out);
    // A result of 0 from Terminate is what shows the server ended cleanly when asked.
    EXPECT_EQ(first.Terminate(), 0);
}

}  // namespace
}  // namespace kelvane
