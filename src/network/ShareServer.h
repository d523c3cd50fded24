#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace kelvane {

// The share protocol: the server sends one 8200-byte block per connection
// and closes it. Little-endian:
//   0     int32   the server's sampleCount, as it stands
//   4     int32   the server's sampleRate, Hz
//   8     int16[2048] the first 2048 samples of channel 1
//   4104  int16[2048] the first 2048 samples of channel 2
inline constexpr int ShareBlockBytes = 8200;
inline constexpr int ShareSamples = 2048;
using ShareBlock = std::array<unsigned char, ShareBlockBytes>;

// The block of the state as it is now (the samples are always the first 2048
// of the buffers, so no length makes it read past them).
ShareBlock ShareBlockOfState();

// The share server: a thread that accepts connections and sends each the
// latest published block. The block is a consistent snapshot that the UI
// thread publishes whenever the signal has settled (every redraw request):
// the server never reads the live buffers, so a peer never gets a frame half
// rewritten, or a header and samples from different moments. Each send has
// a bounded time, so a client that never reads cannot hold up the others.
class ShareServer {
  public:
    ShareServer() = default;
    ~ShareServer();
    ShareServer(const ShareServer&) = delete;
    ShareServer& operator=(const ShareServer&) = delete;

    // Listens on `port` at `bindAddress` (empty: every IPv4 interface) and
    // starts serving; false with nothing started and `reason` saying why
    // (the system's words) when it cannot listen. UI thread.
    bool Start(int port, const std::string& bindAddress = {}, std::string* reason = nullptr);
    // Ends the thread and closes the listener.
    void Stop();
    bool running() const { return thread_.joinable(); }

    // Publishes the state's block for the connections to come. UI thread.
    void Publish();
    // Blocks sent whole so far (a send that failed does not count).
    long transfers() const { return transfers_.load(std::memory_order_acquire); }

  private:
    void Serve();

    int listener_ = -1;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<long> transfers_{0};
    std::mutex blockMutex_;  // the block is written by the UI thread, read by the server
    ShareBlock block_{};
};

// The instrument's one server.
ShareServer& shareServer();

// Publishes the state's block if the server runs; called after every command
// and every tick, the moments when the signal has settled.
void PublishShareSnapshot();

}  // namespace kelvane
