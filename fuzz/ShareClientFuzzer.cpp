// Fuzzes the share client's receive path: a peer on the loopback interface
// sends the input as its whole answer and closes; the client fetches it as
// "Get Net Data" does, takes it into the signal and the waveform is drawn.
// Nothing leaves the machine: the peer listens on 127.0.0.1 only.

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "core/InstrumentState.h"
#include "core/PlotView.h"
#include "network/NetClient.h"
#include "network/Sockets.h"
#include "shell/DisplayRegistry.h"
#include "shell/RedrawView.h"

namespace {

using namespace kelvane;

// A peer that answers every connection with the bytes it holds.
class LoopbackPeer {
  public:
    LoopbackPeer() {
        if (OpenListener(listener_, 0, "127.0.0.1") != 1) std::abort();
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
            std::abort();
        port_ = ntohs(bound.sin_port);
        std::thread([this] { Serve(); }).detach();  // lives as long as the process
    }
    int port() const { return port_; }
    void Hold(const std::uint8_t* data, std::size_t size) {
        const std::lock_guard lock(mutex_);
        answer_.assign(reinterpret_cast<const char*>(data), size);
    }

  private:
    void Serve() {
        for (;;) {
            int client = -1;
            if (AcceptClient(client, listener_) != 1) continue;
            std::string answer;
            {
                const std::lock_guard lock(mutex_);
                answer = answer_;
            }
            SendAll(client, answer.data(), answer.size());  // the client may stop reading early
            CloseSocket(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string answer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InstrumentState defaults;
    static LoopbackPeer peer;
    static OffscreenView view(CanvasWidth, CanvasHeight);
    peer.Hold(data, size);
    const FetchedBlock block = FetchShareBlock("127.0.0.1", peer.port(), 2000);
    if (block.why.starts_with("cannot reach")) std::abort();  // the peer is always there

    instrument = defaults;
    view.Memory() = DisplayMemory{};
    std::string note;
    TakeFetchedBlock(block, "127.0.0.1:" + std::to_string(peer.port()), &note);
    const CurrentPlotView current(view);
    instrument.displayMode = Displays().front().mode;
    RedrawView(&view);
    return 0;
}
