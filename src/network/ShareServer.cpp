/*
 * Builds the 8200-byte share block from the instrument state and serves it to every connection.
 * Start opens the listener, publishes a first block, then runs Serve on its own thread. Serve
 * accepts a client, copies the block under blockMutex_, sends it with a bounded wait, counts whole
 * sends and closes. Publish is the only writer of block_. Stop raises stopping_, shuts down the
 * listener to wake accept, and joins the thread before closing the listener.
 */
#include "network/ShareServer.h"

#include <sys/socket.h>

#include <chrono>

#include "core/InstrumentState.h"
#include "core/LittleEndian.h"
#include "network/Sockets.h"

namespace kelvane {

namespace {

// How long one peer may take to accept the block.
constexpr int kSendTimeoutMs = 2000;

// The cast to uint16 keeps the two's-complement bits, so the receiver's int16 cast gives back
// negative samples.
void PutSamples(unsigned char* at, const std::int16_t* samples) {
    for (int i = 0; i < ShareSamples; ++i)
        PutLittleEndian16(at + 2 * i, static_cast<std::uint16_t>(samples[i]));
}

}  // namespace

ShareBlock ShareBlockOfState() {
    ShareBlock block{};
    PutLittleEndian32(block.data(), static_cast<std::uint32_t>(instrument.sampleCount));
    PutLittleEndian32(block.data() + 4, static_cast<std::uint32_t>(instrument.sampleRate));
    PutSamples(block.data() + 8, instrument.ch1Samples);
    PutSamples(block.data() + 8 + 2 * ShareSamples, instrument.ch2Samples);
    return block;
}

ShareServer::~ShareServer() {
    Stop();
}

bool ShareServer::Start(int port, const std::string& bindAddress, std::string* reason) {
    if (running()) return true;
    if (OpenListener(listener_, port, bindAddress, reason) != 1) return false;
    // Publishing before the thread starts means the first peer gets the current state, not the
    // zeroed block.
    Publish();
    // Reset before the thread starts, so serving resumes after an earlier Stop.
    stopping_.store(false, std::memory_order_release);
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void ShareServer::Stop() {
    if (!running()) return;
    // The accept blocked in Serve then fails, and the loop sees stopping_ and ends.
    stopping_.store(true, std::memory_order_release);
    ::shutdown(listener_, SHUT_RDWR);  // wakes the accept
    // Joined before the close, so the thread never uses a descriptor that has been closed or
    // reused.
    thread_.join();
    CloseSocket(listener_);
    listener_ = -1;
}

void ShareServer::Publish() {
    const ShareBlock block = ShareBlockOfState();
    const std::lock_guard lock(blockMutex_);
    block_ = block;
}

void ShareServer::Serve() {
    while (!stopping_.load(std::memory_order_acquire)) {
        int client = -1;
        if (AcceptClient(client, listener_) != 1) {
            // Out of descriptors, say: give the system a moment, then wait on.
            if (!stopping_.load(std::memory_order_acquire))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        ShareBlock block;
        {
            const std::lock_guard lock(blockMutex_);
            // Copied under the lock and sent outside it, so a slow peer never holds up Publish.
            block = block_;
        }
        LimitWaits(client, kSendTimeoutMs);
        // Counted before the close, so a peer that has read to the end finds
        // its transfer counted.
        if (SendAll(client, block.data(), block.size()))
            transfers_.fetch_add(1, std::memory_order_acq_rel);
        CloseSocket(client);
    }
}

ShareServer& shareServer() {
    static ShareServer server;
    return server;
}

void PublishShareSnapshot() {
    if (shareServer().running()) shareServer().Publish();
}

}  // namespace kelvane
