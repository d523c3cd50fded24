/*
 * Keeps the newest kCapacity samples of each channel in two fixed vectors used as rings. end_
 * counts every frame since the last Reset, and a frame's slot is end_ modulo kCapacity. Reset,
 * Append and the readers each take the one mutex, so the capture thread can append while the
 * interface thread reads.
 */
#include "sources/LiveRing.h"

#include <algorithm>

#include "core/LittleEndian.h"

namespace kelvane {

void LiveRing::Reset(int channels, int sampleRate) {
    const std::lock_guard lock(mutex_);
    // Any count other than 2 is taken as mono, and the rate is held to at least 1.
    channels_ = channels == 2 ? 2 : 1;
    sampleRate_ = std::max(sampleRate, 1);
    end_ = 0;
    // Channel 2 is zeroed here, and in mono Append never writes it, so it reads as silence.
    std::fill(samples_[1].begin(), samples_[1].end(), std::int16_t{0});
}

void LiveRing::Append(std::span<const std::uint8_t> bytes) {
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels_);
    const std::lock_guard lock(mutex_);
    // A trailing part of a frame is dropped.
    for (std::size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes) {
        const std::size_t slot = end_ % kCapacity;
        for (int c = 0; c < channels_; ++c) {
            const std::size_t i = at + 2 * static_cast<std::size_t>(c);
            samples_[c][slot] = static_cast<std::int16_t>(LittleEndian16(&bytes[i]));
        }
        ++end_;
    }
}

std::uint64_t LiveRing::end() const {
    const std::lock_guard lock(mutex_);
    return end_;
}

int LiveRing::sampleRate() const {
    const std::lock_guard lock(mutex_);
    return sampleRate_;
}

std::vector<std::int16_t> LiveRing::Newest(int channel, std::size_t count,
                                           std::uint64_t& end) const {
    const std::lock_guard lock(mutex_);
    end = end_;
    const std::size_t held = static_cast<std::size_t>(std::min<std::uint64_t>(end_, kCapacity));
    const std::size_t n = std::min(count, held);
    const std::vector<std::int16_t>& ring = samples_[channel == 2 ? 1 : 0];
    std::vector<std::int16_t> newest(n);
    // Example: with end_ 262200 and n 100, first is 262100 and part is 44, so the other 56 samples
    // come from the start of the ring.
    const std::size_t first = static_cast<std::size_t>((end_ - n) % kCapacity);
    const std::size_t part = std::min(n, kCapacity - first);
    std::copy_n(ring.begin() + static_cast<std::ptrdiff_t>(first), part, newest.begin());
    std::copy_n(ring.begin(), n - part, newest.begin() + static_cast<std::ptrdiff_t>(part));
    return newest;
}

}  // namespace kelvane
