#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "network/ShareServer.h"
#include "network/Sockets.h"

namespace kelvane {
namespace {

// One whole transfer as a peer sees it: connect, read the 8200 bytes to the
// server's close.
bool Transfer(int port) {
    int peer = -1;
    if (ConnectTo(peer, "127.0.0.1", port, 5000) != 1) return false;
    unsigned char block[ShareBlockBytes];
    const bool whole = ReceiveAll(peer, block, sizeof block);
    CloseSocket(peer);
    return whole;
}

// Transfers per second from the share server on loopback, with the given
// number of clients fetching at once (each fetches 8 blocks per iteration).
void BM_ShareTransfers(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    constexpr int kPort = 39840;
    ShareServer server;
    if (!server.Start(kPort)) {
        state.SkipWithError("port 39840 is in use");
        return;
    }
    for (auto _ : state) {
        std::vector<std::thread> peers;
        for (int c = 0; c < clients; ++c) {
            peers.emplace_back([] {
                for (int i = 0; i < 8; ++i)
                    benchmark::DoNotOptimize(Transfer(kPort));
            });
        }
        for (std::thread& peer : peers)
            peer.join();
    }
    state.SetItemsProcessed(state.iterations() * clients * 8);
    server.Stop();
}

BENCHMARK(BM_ShareTransfers)->ArgName("clients")->Arg(1)->Arg(16)->Arg(256)->UseRealTime();

}  // namespace
}  // namespace kelvane
