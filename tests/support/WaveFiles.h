#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sources/WaveFile.h"

namespace kelvane::test {

// A WAV file as the instrument's reader loads it, up to `capacity` frames.
struct ReadBack {
    int result = 0;
    WaveHeader header;
    std::string reason;
    std::vector<std::int16_t> ch1, ch2;
};
ReadBack ReadBackWave(const std::string& path, int capacity = 204800);

// Writes `channels` (full scale 1, equal lengths) as a 24-bit PCM WAV file,
// each sample rounded to 24 bits and clipped; false when it cannot be written.
bool WriteWave24(const std::string& path, int rate,
                 const std::vector<std::vector<double>>& channels);

}  // namespace kelvane::test
