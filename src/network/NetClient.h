#pragma once

#include <string>

namespace kelvane {

// One transfer as a client of a share server at shareAddress:sharePort.
// Connecting and each receive have a few seconds at most (not the system's
// minutes). The 8-byte header is checked first: a length outside 0..204800
// or a rate of 0 or below is refused and the state stays untouched.
// Otherwise sampleCount and sampleRate take the header's values and the
// samples arrive straight into the first 2048 of each channel; a transfer cut
// short keeps what arrived and is not redrawn. Returns 1 when the whole block
// arrived, else -1 with `why` saying what went wrong (an address shorter than
// 4 characters does nothing and says so).
int FetchNetData(std::string* why = nullptr);

// "Net Share": starts the share server on sharePort once; a port in use is
// shown in the status bar ("Net Share: port 9840 is in use").
void NetShareCommand();

}  // namespace kelvane
