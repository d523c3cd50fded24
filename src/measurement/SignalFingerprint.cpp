/*
 * Reduces a span of 16-bit samples to a 64-bit digest of their bytes. Whole 32-byte blocks are
 * folded into four lanes, leftover 8-byte words go into the first lane, and the byte count, the
 * lanes and the last few bytes are then mixed together.
 */
#include "measurement/SignalFingerprint.h"

#include <cstring>

namespace kelvane {

namespace {

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

}  // namespace

std::uint64_t SignalFingerprint(std::span<const std::int16_t> samples) {
    // Four lanes of eight bytes each, multiplied and rotated in, then mixed.
    std::uint64_t lanes[4] = {0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL,
                              0x27D4EB2F165667C5ULL};
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    const std::size_t size = samples.size_bytes();
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        for (int l = 0; l < 4; ++l) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at + 8 * l, 8);
            lanes[l] = (lanes[l] ^ word) * 0x9FB21C651E98DF25ULL;
            lanes[l] = lanes[l] << 31 | lanes[l] >> 33;
        }
    }
    // For example, 50 bytes give one 32-byte block, then two words here, which leaves a 2-byte
    // tail.
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        lanes[0] = (lanes[0] ^ word) * 0x9FB21C651E98DF25ULL;
        lanes[0] = lanes[0] << 31 | lanes[0] >> 33;
    }
    std::uint64_t tail = 0;  // the last 0..7 bytes
    std::memcpy(&tail, bytes + at, size - at);
    // Seeding with the byte count makes inputs of different lengths start apart.
    std::uint64_t h = size;
    for (const std::uint64_t lane : lanes)
        h = Mix(h ^ lane) * 0x9E3779B97F4A7C15ULL;
    return Mix(h ^ Mix(tail ^ (size - at)));
}

}  // namespace kelvane
