/*
 * Runs at most one share-server fetch at a time on a worker thread. StartFetch copies address,
 * port and timeout into the thread; the worker stores its block under the mutex and posts
 * CmdNetFetched; NetFetchedCommand on the UI thread swaps the block out, joins the worker and
 * clears underWay so later ticks can fetch again. FinishNetFetch joins and drops any result.
 */
#include "shell/NetCommands.h"

#include <mutex>
#include <optional>
#include <thread>

#include "core/CommandIds.h"
#include "core/CycleTimer.h"
#include "core/Host.h"
#include "core/InstrumentState.h"
#include "network/NetClient.h"
#include "shell/RedrawView.h"

namespace kelvane {

namespace {

// The one fetch that may be under way, and what it found.
struct Fetching {
    std::thread worker;
    std::mutex mutex;
    std::optional<FetchedBlock> found;  // set by the worker
    std::string peer;
    bool underWay = false;  // UI thread
    ~Fetching() {
        if (worker.joinable()) worker.join();
    }
};

Fetching& fetching() {
    static Fetching state;
    return state;
}

void StartFetch() {
    Fetching& f = fetching();
    // While a fetch is under way the call does nothing, so timer ticks never stack fetches.
    if (f.underWay) return;
    // A finished worker is joined before it is reassigned, because assigning to a joinable
    // std::thread calls std::terminate.
    if (f.worker.joinable()) f.worker.join();
    f.underWay = true;
    f.peer = SharePeer();
    f.worker = std::thread([address = std::string(instrument.shareAddress),
                            port = instrument.sharePort, timeout = instrument.netTimeoutMs] {
        FetchedBlock block = FetchShareBlock(address, port, timeout);
        {
            const std::lock_guard lock(fetching().mutex);
            fetching().found = std::move(block);
        }
        host().PostCommand(CmdNetFetched);
    });
}

}  // namespace

void FetchNetTick() {
    StartFetch();
}

void NetFetchedCommand() {
    Fetching& f = fetching();
    std::optional<FetchedBlock> block;
    {
        const std::lock_guard lock(f.mutex);
        block.swap(f.found);
    }
    // With no block waiting, the worker and the underWay flag are left as they are.
    if (!block) return;
    if (f.worker.joinable()) f.worker.join();
    f.underWay = false;
    std::string note;
    const int taken = TakeFetchedBlock(*block, f.peer, &note);
    if (taken == 1 || block->outcome == FetchedBlock::Short) RedrawView(instrument.plotView);
    if (!note.empty()) host().ShowStatus("Get Net Data: " + note);
}

void FinishNetFetch() {
    Fetching& f = fetching();
    if (f.worker.joinable()) f.worker.join();
    const std::lock_guard lock(f.mutex);
    f.found.reset();
    f.underWay = false;
}

void GetNetDataCommand() {
    if (instrument.netFetchActive == 1) {
        StopCycleTimer();
        instrument.netFetchActive = 0;
        return;
    }
    if (instrument.netCycle == 1) {
        instrument.netFetchActive = 1;
        StartCycleTimer(instrument.netRefreshMs);
        return;
    }
    StartFetch();
}

}  // namespace kelvane
