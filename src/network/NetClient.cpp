#include "network/NetClient.h"

#include <cstring>

#include "core/CycleTimer.h"
#include "core/Host.h"
#include "core/InstrumentState.h"
#include "network/ShareServer.h"
#include "network/Sockets.h"

namespace kelvane {

namespace {

// How long connecting, and each wait for data, may take.
constexpr int kWaitMs = 3000;

std::int32_t Int32At(const unsigned char* at) {
    return static_cast<std::int32_t>(at[0] | (at[1] << 8) | (at[2] << 16) |
                                     (static_cast<std::uint32_t>(at[3]) << 24));
}

int Fail(std::string* why, const std::string& reason) {
    if (why != nullptr) *why = reason;
    return -1;
}

std::string Peer() {
    return std::string(instrument.shareAddress) + ":" + std::to_string(instrument.sharePort);
}

}  // namespace

int FetchNetData(std::string* why) {
    if (std::strlen(instrument.shareAddress) < 4) {
        return Fail(why, "no share address is set (Net Parameters)");
    }
    int peer = -1;
    if (ConnectTo(peer, instrument.shareAddress, instrument.sharePort, kWaitMs) != 1) {
        return Fail(why, "cannot reach " + Peer());
    }
    LimitWaits(peer, kWaitMs);
    unsigned char header[8];
    if (!ReceiveAll(peer, header, sizeof header)) {
        CloseSocket(peer);
        return Fail(why, Peer() + " sent no complete header");
    }
    const std::int32_t length = Int32At(header);
    const std::int32_t rate = Int32At(header + 4);
    if (length < 0 || length > ChannelCapacity || rate <= 0) {
        CloseSocket(peer);
        return Fail(why, Peer() + " sent an impossible signal (length " + std::to_string(length) +
                             ", rate " + std::to_string(rate) + ")");
    }
    instrument.sampleCount = length;
    instrument.sampleRate = rate;
    const bool complete = ReceiveAll(peer, instrument.ch1Samples, 2 * ShareSamples) &&
                          ReceiveAll(peer, instrument.ch2Samples, 2 * ShareSamples);
    CloseSocket(peer);
    if (!complete) return Fail(why, Peer() + " cut the transfer short");
    SetSignalSource("Net " + Peer(), 2);
    return 1;
}

void NetShareCommand() {
    if (instrument.shareServerRunning == 1) return;
    if (!shareServer().Start(instrument.sharePort)) {
        host().ShowStatus("Net Share: port " + std::to_string(instrument.sharePort) +
                          " is in use");
        return;
    }
    instrument.shareServerRunning = 1;
    host().ShowStatus("Net Share: serving on port " + std::to_string(instrument.sharePort));
}

}  // namespace kelvane
