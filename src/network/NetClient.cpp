/*
 * Fetches one share block from a peer over TCP and takes it into the instrument's signal.
 * FetchShareBlock resolves and connects, then reads up to ShareBlockBytes under one deadline. It
 * checks the header, unpacks the little-endian samples that arrived whole, and records an outcome
 * and a reason, touching no instrument state. TakeFetchedBlock then copies the samples into the
 * instrument's buffers and sets count, rate and source, so it must run after the fetch;
 * FetchNetData chains the two. NetShareCommand starts the shared server once and reports through
 * the host's status bar.
 */
#include "network/NetClient.h"

#include <algorithm>
#include <cstring>

#include "core/Host.h"
#include "core/InstrumentState.h"
#include "core/LittleEndian.h"
#include "network/Sockets.h"

namespace kelvane {

namespace {

// The largest rate a 16-bit stereo WAV can carry (its byte rate holds 32 bits).
constexpr std::int32_t kLargestRate = 1073741823;

// Reads `count` little-endian 16-bit samples from consecutive byte pairs; the caller guarantees 2
// * count bytes are there.
void TakeSamples(const unsigned char* bytes, std::size_t count, std::int16_t* into) {
    for (std::size_t i = 0; i < count; ++i)
        into[i] = static_cast<std::int16_t>(LittleEndian16(bytes + 2 * i));
}

}  // namespace

std::string SharePeer() {
    return TrimmedAddress(instrument.shareAddress) + ":" + std::to_string(instrument.sharePort);
}

FetchedBlock FetchShareBlock(const std::string& address, int port, int timeoutMs) {
    FetchedBlock block;
    const std::string name = TrimmedAddress(address);
    const std::string peer = name + ":" + std::to_string(port);
    // An address of only blanks gives BadAddress before any network call.
    if (name.empty()) {
        block.outcome = FetchedBlock::BadAddress;
        block.why = "no share address is set (Net Parameters)";
        return block;
    }
    // One deadline covers the connect and every receive, so the whole transfer is bounded by
    // timeoutMs.
    const Deadline deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int socket = -1;
    std::string reason;
    const int connected = ConnectTo(socket, name, port, deadline, &reason);
    // -2 means the name did not resolve; any other failure keeps the default outcome Unreachable.
    if (connected == -2) {
        block.outcome = FetchedBlock::BadAddress;
        block.why = "the share address \"" + name + "\" does not resolve (" + reason + ")";
        return block;
    }
    if (connected != 1) {
        block.why = "cannot reach " + peer + " (" + reason + ")";
        return block;
    }
    std::array<unsigned char, ShareBlockBytes> bytes{};
    const std::size_t received = ReceiveUntil(socket, bytes.data(), bytes.size(), deadline);
    CloseSocket(socket);
    // Without the 8-byte header nothing can be checked; the outcome stays Unreachable.
    if (received < 8) {
        block.why = peer + " sent no complete header within " + std::to_string(timeoutMs) + " ms";
        return block;
    }
    block.length = static_cast<std::int32_t>(LittleEndian32(bytes.data()));
    block.rate = static_cast<std::int32_t>(LittleEndian32(bytes.data() + 4));
    // The header is rejected unless length is 0..ChannelCapacity and rate is 1..kLargestRate.
    if (block.length < 0 || block.length > ChannelCapacity || block.rate <= 0 ||
        block.rate > kLargestRate) {
        block.outcome = FetchedBlock::Impossible;
        block.why = peer + " sent an impossible signal (length " + std::to_string(block.length) +
                    ", rate " + std::to_string(block.rate) + ")";
        return block;
    }
    // The samples of both channels that arrived in full.
    const std::size_t pairs = received < 8 + 2 * ShareSamples ? (received - 8) / 2 : ShareSamples;
    // For example, 5000 bytes received gives 2048 channel-1 samples and (5000 - 8 - 4096) / 2 =
    // 448 channel-2 samples. 1001 bytes gives 496 channel-1 samples, the odd byte dropped, and
    // none for channel 2.
    const std::size_t second =
        received > 8 + 2 * ShareSamples ? (received - 8 - 2 * ShareSamples) / 2 : 0;
    TakeSamples(bytes.data() + 8, pairs, block.ch1.data());
    TakeSamples(bytes.data() + 8 + 2 * ShareSamples, second, block.ch2.data());
    block.samples1 = static_cast<int>(pairs);
    block.samples2 = static_cast<int>(second);
    // Only all 8200 bytes count as Complete; any shorter transfer with a valid header is Short but
    // keeps its samples.
    block.outcome = received == bytes.size() ? FetchedBlock::Complete : FetchedBlock::Short;
    if (block.outcome == FetchedBlock::Short) {
        block.why = peer + " cut the transfer short (" + std::to_string(received) + " of " +
                    std::to_string(ShareBlockBytes) + " bytes within " + std::to_string(timeoutMs) +
                    " ms)";
    }
    return block;
}

int TakeFetchedBlock(const FetchedBlock& block, const std::string& peer, std::string* note) {
    const auto say = [&](const std::string& text, int result) {
        if (note != nullptr) *note = text;
        return result;
    };
    const auto fail = [&](const std::string& reason) { return say(reason, -1); };
    // BadAddress, Unreachable and Impossible change nothing and return -1 with the fetch's reason.
    if (block.outcome != FetchedBlock::Complete && block.outcome != FetchedBlock::Short)
        return fail(block.why);
    // Only the samples that arrived are copied; the rest of each buffer keeps its earlier
    // contents.
    std::copy_n(block.ch1.begin(), block.samples1, instrument.ch1Samples);
    std::copy_n(block.ch2.begin(), block.samples2, instrument.ch2Samples);
    // For example, a header length of 144000 with 2048 channel-1 samples keeps 2048, and the note
    // reads "2048 of 144000 samples".
    const int kept = std::min(block.length, block.samples1);
    instrument.sampleCount = kept;
    instrument.sampleRate = block.rate;
    SetSignalSource("Net " + peer, 2);
    // A Short block is still taken into the signal, but is reported as a failure.
    if (block.outcome == FetchedBlock::Short) return fail(block.why);
    if (kept < block.length)
        return say(std::to_string(kept) + " of " + std::to_string(block.length) + " samples", 1);
    return 1;
}

int FetchNetData(std::string* note) {
    const FetchedBlock block =
        FetchShareBlock(instrument.shareAddress, instrument.sharePort, instrument.netTimeoutMs);
    return TakeFetchedBlock(block, SharePeer(), note);
}

void NetShareCommand() {
    // The flag is set only after a successful Start, so a failed start can be retried.
    if (instrument.shareServerRunning == 1) return;
    std::string reason;
    if (!shareServer().Start(instrument.sharePort, instrument.shareBind, &reason)) {
        host().ShowStatus("Net Share: port " + std::to_string(instrument.sharePort) + ": " +
                          reason);
        return;
    }
    instrument.shareServerRunning = 1;
    host().ShowStatus("Net Share: serving on port " + std::to_string(instrument.sharePort));
}

}  // namespace kelvane
