/*
 * Tests a ring that holds the newest frames of interleaved 16-bit audio for each channel. Append
 * takes raw bytes, and end() counts every frame ever appended. Newest copies up to the requested
 * number of one channel's newest samples, oldest first, and reports the end count it read at.
 * Reset sets the channel count and rate and empties the ring.
 */
#include "sources/LiveRing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kelvane {
namespace {

// Copies the samples two bytes each in host byte order, as a capture would deliver them.
std::vector<std::uint8_t> Bytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes(2 * samples.size());
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

TEST(LiveRingTest, KeepsTheNewestSamplesOfEachChannelRoundTheRing) {
    LiveRing ring;
    ring.Reset(2, 44100);
    std::uint64_t end = 99;
    // An empty ring gives nothing back and overwrites the 99 with an end of 0.
    EXPECT_TRUE(ring.Newest(1, 10, end).empty());
    EXPECT_EQ(end, 0u);
    // More than the ring holds, in pieces: frame i is (i, -i) modulo 16 bits.
    const std::size_t total = LiveRing::kCapacity + 1000;
    for (std::size_t at = 0; at < total; at += 777) {
        std::vector<std::int16_t> frames;
        for (std::size_t i = at; i < std::min(total, at + 777); ++i) {
            frames.push_back(static_cast<std::int16_t>(i));
            // Channel 2 negates i modulo 30000, so every value fits in 16 bits.
            frames.push_back(static_cast<std::int16_t>(-static_cast<int>(i % 30000)));
        }
        ring.Append(Bytes(frames));
    }
    EXPECT_EQ(ring.end(), total);
    const std::vector<std::int16_t> newest = ring.Newest(1, 3, end);
    EXPECT_EQ(end, total);
    EXPECT_EQ(newest, (std::vector<std::int16_t>{static_cast<std::int16_t>(total - 3),
                                                 static_cast<std::int16_t>(total - 2),
                                                 static_cast<std::int16_t>(total - 1)}));
    const std::vector<std::int16_t> all = ring.Newest(2, total, end);
    ASSERT_EQ(all.size(), LiveRing::kCapacity);  // what is held, no more
    // Asking for total samples returns only kCapacity of them, so the oldest one held is frame
    // number total - kCapacity.
    EXPECT_EQ(all.front(), -static_cast<int>((total - LiveRing::kCapacity) % 30000));
    EXPECT_EQ(all.back(), -static_cast<int>((total - 1) % 30000));
}

TEST(LiveRingTest, AMonoCaptureHasASilentSecondChannelAndAResetStartsAfresh) {
    LiveRing ring;
    ring.Reset(2, 8000);
    ring.Append(Bytes({5, 6, 7, 8}));
    ring.Reset(1, 8000);
    ring.Append(Bytes({1, 2, 3}));
    std::uint64_t end = 0;
    EXPECT_EQ(ring.Newest(1, 10, end), (std::vector<std::int16_t>{1, 2, 3}));
    // After the Reset to mono, the earlier stereo frames are gone, the frame count restarts at 3,
    // and channel 2 reads as zeros.
    EXPECT_EQ(ring.Newest(2, 10, end), (std::vector<std::int16_t>{0, 0, 0}));
    EXPECT_EQ(end, 3u);
    ring.Append(Bytes({4}));
    ring.Append(std::vector<std::uint8_t>{9});  // half a sample is no frame
    EXPECT_EQ(ring.end(), 4u);
}

}  // namespace
}  // namespace kelvane
