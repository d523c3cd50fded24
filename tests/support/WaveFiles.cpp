/*
 * Test helpers for WAV files: one reads a file through ReadWaveFile into two 16-bit buffers cut to
 * the frames read; the other writes interleaved little-endian 24-bit PCM behind a 44-byte header.
 */
#include "support/WaveFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace kelvane::test {

ReadBack ReadBackWave(const std::string& path, int capacity) {
    ReadBack back;
    back.ch1.assign(static_cast<std::size_t>(capacity), 0);
    back.ch2.assign(static_cast<std::size_t>(capacity), 0);
    back.result = ReadWaveFile(path, capacity, back.ch1, back.ch2, back.header, back.reason);
    back.ch1.resize(static_cast<std::size_t>(back.header.frameCount));
    back.ch2.resize(static_cast<std::size_t>(back.header.frameCount));
    return back;
}

namespace {

// Appends value's low count bytes, least significant first: 0x123456 with count 3 gives 56 34 12.
void Put(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool WriteWave24(const std::string& path, int rate,
                 const std::vector<std::vector<double>>& channels) {
    const auto count = static_cast<std::uint32_t>(channels.size());
    const auto frames = static_cast<std::uint32_t>(channels.front().size());
    const std::uint32_t dataBytes = frames * count * 3;
    std::string bytes = "RIFF";
    // Counts the bytes after this field: WAVE tag 4, fmt chunk 24, data chunk header 8, plus the
    // samples.
    Put(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);  // PCM
    Put(bytes, count, 2);
    Put(bytes, static_cast<std::uint32_t>(rate), 4);
    Put(bytes, static_cast<std::uint32_t>(rate) * count * 3, 4);
    Put(bytes, count * 3, 2);
    Put(bytes, 24, 2);
    bytes += "data";
    Put(bytes, dataBytes, 4);
    for (std::uint32_t f = 0; f < frames; ++f) {
        for (const std::vector<double>& channel : channels) {
            // Full scale 1 maps to 2^23: 0.5 gives 4194304, and 1.0 clips to 8388607.
            const double v = std::clamp(std::round(channel[f] * 8388608.0), -8388608.0, 8388607.0);
            // Going through int32 keeps the two's-complement bytes of negatives, so -1 writes FF
            // FF FF.
            Put(bytes, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)), 3);
        }
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // False if opening or writing the file failed.
    return static_cast<bool>(file);
}

}  // namespace kelvane::test
