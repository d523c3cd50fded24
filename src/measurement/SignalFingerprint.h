#pragma once

#include <cstdint>
#include <span>

namespace kelvane {

// A 64-bit digest of samples, for knowing cheaply whether a signal is one
// seen before (the signal can change from outside the program, so its
// contents, not a counter, tell). Different signals give different digests
// but for a chance of about 2^-64.
std::uint64_t SignalFingerprint(std::span<const std::int16_t> samples);

}  // namespace kelvane
