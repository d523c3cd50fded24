#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace kelvane {

// The recent input of a capture, whatever its frame length: the newest
// samples of each channel, as they arrive. The capture thread appends; the
// user-interface thread reads the newest stretch for the live views.
class LiveRing {
  public:
    // Samples held per channel: six seconds at 44.1 kHz.
    static constexpr std::size_t kCapacity = std::size_t{1} << 18;

    // Empties the ring for a capture of `channels` channels at `sampleRate`.
    void Reset(int channels, int sampleRate);
    // Appends whole frames of interleaved 16-bit little-endian samples.
    void Append(std::span<const std::uint8_t> bytes);
    // Samples that have arrived per channel since the reset.
    std::uint64_t end() const;
    int sampleRate() const;
    // The newest samples of `channel` (1 or 2; 2 of a mono capture is
    // silence), at most `count` and at most what is held; `end` is set to
    // where they end.
    std::vector<std::int16_t> Newest(int channel, std::size_t count, std::uint64_t& end) const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::int16_t> samples_[2] = {std::vector<std::int16_t>(kCapacity),
                                             std::vector<std::int16_t>(kCapacity)};
    int channels_ = 1;
    int sampleRate_ = 1;
    std::uint64_t end_ = 0;
};

}  // namespace kelvane
