#include "network/NetClient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "core/PlotView.h"
#include "network/ShareServer.h"
#include "network/Sockets.h"
#include "shell/CommandSet.h"
#include "shell/TickSteps.h"
#include "support/FakeHost.h"
#include "support/Instrument.h"
#include "support/Ports.h"
#include "support/Process.h"

namespace kelvane {
namespace {

// A one-connection server that sends `bytes` and closes.
class OneShotServer {
  public:
    explicit OneShotServer(std::string bytes) {
        port = test::FreePort();
        // If the listener fails to open, no thread starts and nothing accepts on `port`.
        if (OpenListener(listener_, port) != 1) return;
        // The bytes move into the lambda so the thread owns them. The thread waits in AcceptClient
        // for one client, sends everything, then closes that connection.
        thread_ = std::thread([this, bytes = std::move(bytes)] {
            int client = -1;
            if (AcceptClient(client, listener_) == 1) {
                SendAll(client, bytes.data(), bytes.size());
                CloseSocket(client);
            }
        });
    }
    ~OneShotServer() {
        // The thread is joined before the listener closes, since the thread accepts on that
        // listener.
        if (thread_.joinable()) thread_.join();
        CloseSocket(listener_);
    }
    int port = 0;

  private:
    int listener_ = -1;
    std::thread thread_;
};

// Bytes 0–3 hold the length and 4–7 the rate, in native byte order. Bytes 8–4103 hold channel one
// and 4104–8199 channel two, 2 bytes a sample. `cut` keeps only a prefix: 108 keeps the header and
// 50 samples of channel one.
std::string Block(std::int32_t length, std::int32_t rate, std::size_t cut = 8200) {
    std::string block(8200, '\0');
    std::memcpy(block.data(), &length, 4);
    std::memcpy(block.data() + 4, &rate, 4);
    for (int i = 0; i < 2048; ++i) {
        // Channel one runs from −1024 to 1023 and channel two is 3i, so channel two's last sample
        // is 3 × 2047 = 6141.
        const auto one = static_cast<std::int16_t>(i - 1024), two = static_cast<std::int16_t>(3 * i);
        std::memcpy(block.data() + 8 + 2 * i, &one, 2);
        std::memcpy(block.data() + 4104 + 2 * i, &two, 2);
    }
    return block.substr(0, cut);
}

class NetClientTest : public test::InstrumentTest {
  protected:
    void TearDown() override {
        // Stops any share server a test started, so that its port is not left listening for the
        // next test.
        shareServer().Stop();
        InstrumentTest::TearDown();
    }
    void Aim(int port) {
        std::strcpy(instrument.shareAddress, "127.0.0.1");
        instrument.sharePort = port;
    }
    test::FakeHost host;
};

// A block holds 2048 samples of each channel: the signal is what arrived,
// and the note says how much of the peer's longer signal that is.
TEST_F(NetClientTest, AWholeBlockBecomesTheSignal) {
    instrument.ch1Samples[3000] = 99;
    OneShotServer server(Block(4096, 22050));
    Aim(server.port);
    std::string note;
    ASSERT_EQ(FetchNetData(&note), 1) << note;
    EXPECT_EQ(note, "2048 of 4096 samples");
    EXPECT_EQ(instrument.sampleCount, 2048);
    EXPECT_EQ(instrument.sampleRate, 22050);
    EXPECT_EQ(instrument.ch1Samples[0], -1024);
    EXPECT_EQ(instrument.ch2Samples[2047], 6141);
    EXPECT_EQ(instrument.ch1Samples[3000], 99);  // beyond the 2048: as it was
}

TEST_F(NetClientTest, AnImpossibleHeaderIsRefusedWithoutTouchingTheState) {
    for (const auto& [length, rate] :
         {std::pair{999999, 8000}, std::pair{-5, 8000}, std::pair{1024, 0}, std::pair{1024, -1}}) {
        OneShotServer server(Block(length, rate));
        Aim(server.port);
        std::string why;
        EXPECT_EQ(FetchNetData(&why), -1);
        EXPECT_NE(why.find("impossible signal"), std::string::npos) << why;
        // 4096 samples at 22050 Hz is the state before the fetch, so these checks show the refused
        // header changed nothing.
        EXPECT_EQ(instrument.sampleCount, 4096);
        EXPECT_EQ(instrument.sampleRate, 22050);
        EXPECT_EQ(instrument.ch1Samples[0], 0);
    }
}

TEST_F(NetClientTest, ACutTransferKeepsTheHeaderAndWhatArrived) {
    OneShotServer server(Block(1024, 11025, 8 + 100));  // header and 50 samples
    Aim(server.port);
    // Open descriptors are counted before and after the fetch to show that the failed fetch closed
    // its socket.
    const std::size_t open = test::OpenDescriptors();
    std::string why;
    EXPECT_EQ(FetchNetData(&why), -1);
    EXPECT_EQ(test::OpenDescriptors(), open);
    EXPECT_NE(why.find("cut the transfer short"), std::string::npos) << why;
    EXPECT_EQ(instrument.sampleCount, 50);  // what arrived of 1024
    EXPECT_EQ(instrument.sampleRate, 11025);
    // Sample 49 of channel one is 49 − 1024 = −975. Sample 50 never arrived and keeps its earlier
    // 0.
    EXPECT_EQ(instrument.ch1Samples[49], -975);
    EXPECT_EQ(instrument.ch1Samples[50], 0);
}

TEST_F(NetClientTest, NoAddressOrNobodyListeningChangesNothing) {
    std::string why;
    EXPECT_EQ(FetchNetData(&why), -1);
    EXPECT_EQ(why, "no share address is set (Net Parameters)");
    std::strcpy(instrument.shareAddress, "1.2");
    EXPECT_EQ(FetchNetData(&why), -1);
    Aim(test::FreePort());
    EXPECT_EQ(FetchNetData(&why), -1);
    EXPECT_NE(why.find("cannot reach 127.0.0.1:"), std::string::npos);
    Aim(test::SilentPort());  // the connect wait is bounded
    const std::size_t open = test::OpenDescriptors();
    EXPECT_EQ(FetchNetData(&why), -1);
    EXPECT_EQ(test::OpenDescriptors(), open);
    EXPECT_NE(why.find("cannot reach 127.0.0.1:"), std::string::npos);
    EXPECT_EQ(instrument.sampleCount, 4096);
}

TEST_F(NetClientTest, GetNetDataFetchesOnceOrCyclesOnTheTimer) {
    OffscreenView view(1024, 720);
    const CurrentPlotView current(view);
    {
        OneShotServer server(Block(2048, 8000));
        Aim(server.port);
        RunCommand(CmdGetNetData);  // Single, on a worker: taken when it has posted
        ASSERT_TRUE(host.WaitForPosted(CmdNetFetched));
        RunCommand(CmdNetFetched);
        EXPECT_EQ(instrument.sampleRate, 8000);
        EXPECT_EQ(instrument.netFetchActive, 0);
        // Channel one's second sample is 1 − 1024 = −1023, so the redraw used the fetched signal.
        EXPECT_EQ(instrument.copyTable[1][1], -1023);  // redrawn with what came
    }
    RunCommand(CmdGetNetData);  // nobody listens any more: said in the status bar
    ASSERT_TRUE(host.WaitForPosted(CmdNetFetched));
    RunCommand(CmdNetFetched);
    ASSERT_EQ(host.statuses.size(), 1u);
    EXPECT_NE(host.statuses[0].find("Get Net Data: cannot reach"), std::string::npos);

    // With netCycle set, Get Net Data fetches on a host timer whose period is netRefreshMs, here
    // 500 ms.
    instrument.netCycle = 1;
    instrument.netRefreshMs = 500;
    RunCommand(CmdGetNetData);
    EXPECT_EQ(instrument.netFetchActive, 1);
    EXPECT_EQ(host.timerPeriods, std::vector<int>{500});
    {
        OneShotServer server(Block(4096, 44100));
        instrument.sharePort = server.port;
        CycleTick();
        CycleTick();  // while the first fetch is under way a tick starts none
        ASSERT_TRUE(host.WaitForPosted(CmdNetFetched));
        RunCommand(CmdNetFetched);
        // No second CmdNetFetched within 200 ms confirms that the second tick started no fetch.
        EXPECT_FALSE(host.WaitForPosted(CmdNetFetched, std::chrono::milliseconds(200)));
        EXPECT_EQ(instrument.sampleRate, 44100);
        EXPECT_EQ(instrument.sampleCount, 2048);  // what arrived of 4096
        EXPECT_EQ(host.statuses.back(), "Get Net Data: 2048 of 4096 samples");
    }
    // Running the command again while cycling stops the timer and clears netFetchActive.
    RunCommand(CmdGetNetData);
    EXPECT_EQ(instrument.netFetchActive, 0);
    EXPECT_EQ(host.timerStops, 1);
}

TEST_F(NetClientTest, NetShareStartsOnceAndSaysWhenThePortIsTaken) {
    // Holds the port open so that Net Share's own listener cannot bind to it.
    int taken = -1;
    const int port = test::FreePort();
    ASSERT_EQ(OpenListener(taken, port), 1);
    instrument.sharePort = port;
    RunCommand(CmdNetShare);
    EXPECT_EQ(instrument.shareServerRunning, 0);
    EXPECT_EQ(host.statuses.back(),
              "Net Share: port " + std::to_string(port) + ": Address already in use");
    CloseSocket(taken);
    RunCommand(CmdNetShare);
    EXPECT_EQ(instrument.shareServerRunning, 1);
    RunCommand(CmdNetShare);  // a second time starts nothing
    EXPECT_EQ(host.statuses.back(), "Net Share: serving on port " + std::to_string(port));
    // Only the refusal and the one start were reported, so the repeated command added no status.
    EXPECT_EQ(host.statuses.size(), 2u);
}

}  // namespace
}  // namespace kelvane
