#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "network/ShareServer.h"

namespace kelvane {

// One transfer as a client of a share server, taken on any thread: it
// touches no instrument state. The whole transfer (resolving the name,
// connecting and every byte) has `timeoutMs` at most, however slowly the
// peer sends.
struct FetchedBlock {
    enum Outcome { Complete, Short, BadAddress, Unreachable, Impossible } outcome = Unreachable;
    std::string why;                    // for all but Complete
    std::int32_t length = 0, rate = 0;  // the header, once it arrived
    int samples1 = 0, samples2 = 0;     // the samples of each channel that arrived (0..2048)
    std::array<std::int16_t, ShareSamples> ch1{}, ch2{};
};
FetchedBlock FetchShareBlock(const std::string& address, int port, int timeoutMs);

// Takes a fetched block into the signal (UI thread): the samples of each
// channel that arrived, sampleCount the header's length but never more than
// channel 1 received, the header's rate. A block without a usable header changes nothing. Returns 1
// when the block arrived whole, with `note` saying "2048 of 144000 samples"
// when the peer's signal is longer than a block holds; -1 when it did not,
// with `note` saying why.
int TakeFetchedBlock(const FetchedBlock& block, const std::string& peer, std::string* note);

// One fetch from shareAddress:sharePort within netTimeoutMs, taken into the
// signal: FetchShareBlock then TakeFetchedBlock.
int FetchNetData(std::string* note = nullptr);

// The peer as the messages name it: "host:port".
std::string SharePeer();

// "Net Share": starts the share server on sharePort once; a port that
// cannot be had is shown in the status bar with the system's reason.
void NetShareCommand();

}  // namespace kelvane
