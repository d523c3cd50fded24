/*
 * Tests the share server, which hands every TCP peer one fixed-size snapshot of both channels and
 * then closes the connection. Publish copies the instrument's length, rate and first 2048 samples
 * of each channel into the snapshot, and peers only ever see that copy, never the live buffers.
 * The tests check the layout, the independence from slow peers, that a block is never mixed from
 * two publishes, and that commands and source ticks publish through the instrument's own server.
 */
#include "network/ShareServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "core/CommandIds.h"
#include "core/InstrumentState.h"
#include "network/Sockets.h"
#include "shell/CommandSet.h"
#include "shell/TickSteps.h"
#include "support/Instrument.h"
#include "support/Ports.h"

namespace kelvane {
namespace {

// Everything a connection to the server delivers before it closes.
std::string FetchRaw(int port, int receiveBuffer = 0) {
    int peer = -1;
    // A failed connect returns a marker text, so the size checks fail instead of the test hanging.
    if (ConnectTo(peer, "127.0.0.1", port, 2000) != 1) return "(no connection)";
    if (receiveBuffer > 0) {
        ::setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    }
    // Bounds each receive, so a server that never closes ends the loop after the wait rather than
    // blocking the test.
    LimitWaits(peer, 5000);
    std::string data;
    char buffer[4096];
    long got;
    // Reads until the peer closes (0) or an error (<0), since the server sends the whole block and
    // then closes.
    while ((got = ReceiveBytes(peer, buffer, sizeof buffer)) > 0)
        data.append(buffer, static_cast<std::size_t>(got));
    CloseSocket(peer);
    return data;
}

// Reads a 16-bit sample at a byte offset with memcpy, because offsets into a std::string carry no
// alignment guarantee.
std::int16_t SampleAt(const std::string& block, std::size_t offset) {
    std::int16_t value;
    std::memcpy(&value, block.data() + offset, 2);
    return value;
}

class ShareServerTest : public test::InstrumentTest {
  protected:
    void TearDown() override {
        // The server is stopped before the base teardown, so no serving thread outlives the
        // instrument state it reads.
        server.Stop();
        InstrumentTest::TearDown();
    }
    int port = test::FreePort();
    ShareServer server;
};

TEST_F(ShareServerTest, EachConnectionGetsTheExact8200ByteBlockAndIsClosed) {
    for (int i = 0; i < 4096; ++i) {
        instrument.ch1Samples[i] = static_cast<std::int16_t>(i);
        instrument.ch2Samples[i] = static_cast<std::int16_t>(-2 * i);
    }
    ASSERT_TRUE(server.Start(port));
    const std::string block = FetchRaw(port);
    // 8200 bytes are an 8-byte header plus 2048 samples of 2 bytes for each channel: 8 + 4096 +
    // 4096.
    ASSERT_EQ(block.size(), 8200u);
    // The header holds the 32-bit length followed by the 32-bit rate, the same fields the other
    // tests read back by offset.
    EXPECT_EQ(block.substr(0, 8), std::string("\x00\x10\x00\x00\x22\x56\x00\x00", 8));
    EXPECT_EQ(SampleAt(block, 8), 0);
    EXPECT_EQ(SampleAt(block, 8 + 2 * 2047), 2047);  // the first 2048 samples only
    // Channel 2 starts at 4104 = 8 + 2048 * 2, so sample 100 holds -2 * 100 = -200.
    EXPECT_EQ(SampleAt(block, 4104 + 2 * 100), -200);
    EXPECT_EQ(FetchRaw(port), block);  // and again for the next peer
    EXPECT_EQ(server.transfers(), 2);
}

TEST_F(ShareServerTest, ALengthOutsideTheBuffersTravelsAsItStands) {
    // The length is copied unchecked even though each buffer holds only 4096 samples, while the
    // samples sent stay limited to the first 2048.
    instrument.sampleCount = 999999;
    instrument.ch2Samples[2047] = 77;
    ASSERT_TRUE(server.Start(port));
    const std::string block = FetchRaw(port);
    std::int32_t length;
    std::memcpy(&length, block.data(), 4);
    EXPECT_EQ(length, 999999);
    EXPECT_EQ(SampleAt(block, 4104 + 2 * 2047), 77);
}

TEST_F(ShareServerTest, ItSendsWhatWasLastPublishedNotTheLiveBuffers) {
    ASSERT_TRUE(server.Start(port));
    instrument.ch1Samples[0] = 5;  // changed, not yet settled
    // Start published the buffers as they were then, which were still zero, so the edit made
    // afterwards is not yet visible.
    EXPECT_EQ(SampleAt(FetchRaw(port), 8), 0);
    server.Publish();
    EXPECT_EQ(SampleAt(FetchRaw(port), 8), 5);
}

TEST_F(ShareServerTest, AClientThatNeverReadsDoesNotStopTheOthers) {
    ASSERT_TRUE(server.Start(port));
    // A peer with a tiny receive window that reads nothing.
    int silent = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int tiny = 256;
    ::setsockopt(silent, SOL_SOCKET, SO_RCVBUF, &tiny, sizeof tiny);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A raw connect is used so the tiny receive buffer is set before the connection exists, and
    // the peer then never reads.
    ASSERT_EQ(::connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(FetchRaw(port).size(), 8200u) << i;
    CloseSocket(silent);
}

// The signal changes all the time (every "frame" k has ch1 = k, ch2 = -k,
// rate 1000 + k, length 2048 + k) while 1000 clients fetch at once: every
// block they get belongs to one frame.
TEST_F(ShareServerTest, AThousandClientsEachGetOneConsistentFrame) {
    // frame % 30000 keeps the sample, its negation and the rate inside int16 and int range no
    // matter how many frames the rewriter runs.
    auto publishFrame = [&](int frame) {
        std::fill_n(instrument.ch1Samples, 4096, static_cast<std::int16_t>(frame % 30000));
        std::fill_n(instrument.ch2Samples, 4096, static_cast<std::int16_t>(-(frame % 30000)));
        instrument.sampleRate = 1000 + frame % 30000;
        instrument.sampleCount = 2048 + frame % 30000;
        server.Publish();
    };
    ASSERT_TRUE(server.Start(port));
    publishFrame(0);
    std::atomic<bool> clientsDone{false};
    std::atomic<int> consistent{0}, broken{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < 20; ++t) {
        clients.emplace_back([&] {
            for (int c = 0; c < 50; ++c) {
                const std::string block = FetchRaw(port);
                if (block.size() != 8200) {
                    ++broken;
                    continue;
                }
                std::int32_t length, rate;
                std::memcpy(&length, block.data(), 4);
                std::memcpy(&rate, block.data() + 4, 4);
                // The frame is recovered from the rate; for example rate 1042 means frame 42, so
                // the length must be 2090, every channel 1 sample 42 and every channel 2 sample
                // -42.
                const int frame = rate - 1000;
                bool same = length == 2048 + frame;
                for (std::size_t i = 0; i < 2048 && same; ++i) {
                    same = SampleAt(block, 8 + 2 * i) == static_cast<std::int16_t>(frame) &&
                           SampleAt(block, 4104 + 2 * i) == static_cast<std::int16_t>(-frame);
                }
                // A short block or any mismatch against the frame the header names counts as
                // broken.
                ++(same ? consistent : broken);
            }
        });
    }
    std::thread rewriter([&] {
        // Republishes without pause until every client has finished, so publishes overlap the
        // sends as often as possible.
        for (int frame = 1; !clientsDone.load(); ++frame)
            publishFrame(frame);
    });
    for (std::thread& client : clients)
        client.join();
    clientsDone = true;
    rewriter.join();
    // 20 threads times 50 fetches give 1000 blocks, and every one of them must be consistent.
    EXPECT_EQ(consistent.load(), 1000);
    EXPECT_EQ(broken.load(), 0);
}

// The server sends the signal as it stands after each command (a script's
// writes, say) and after each tick of a source, whether or not a view exists.
TEST_F(ShareServerTest, EveryCommandAndTickPublishesTheSignalToTheInstrumentsServer) {
    // The instrument's own server is restarted on the free port so this test can reach it.
    shareServer().Stop();
    ASSERT_TRUE(shareServer().Start(port));
    instrument.ch1Samples[0] = 1234;
    RunCommand(CmdRefresh);
    EXPECT_EQ(SampleAt(FetchRaw(port), 8), 1234);

    RunCommand(CmdSignalGenerator);
    // With the generator switched on, one tick writes new samples, and the tick itself must
    // publish them.
    CycleTick();
    const std::string block = FetchRaw(port);
    EXPECT_NE(SampleAt(block, 8), 1234);
    EXPECT_EQ(SampleAt(block, 8), instrument.ch1Samples[0]);
    EXPECT_EQ(SampleAt(block, 8 + 2 * 100), instrument.ch1Samples[100]);
    // Running the command a second time switches the generator off again, leaving the instrument
    // as the test found it.
    RunCommand(CmdSignalGenerator);
    shareServer().Stop();
}

}  // namespace
}  // namespace kelvane
