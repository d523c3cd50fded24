#pragma once

#include <cstdint>

namespace kelvane {

// The spectrogram's colours: 256 steps from dark violet through blue, teal
// and green to yellow, whose lightness rises at every step, so a level reads
// the same in grey and in colour.

// 0xRRGGBB of step 0..255 (held to that range).
std::uint32_t LevelColor(int step);

// The step of `level` on a scale from `bottom` to `top` (below: 0, above: 255).
int LevelStep(double level, double bottom, double top);

}  // namespace kelvane
