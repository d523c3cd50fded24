/*
 * Encodes the instrument's sample buffers as WAV bytes. ChannelWaveBytes bounds the frame count
 * and takes that many samples from each channel, writing one channel as mono or both as stereo.
 * SignalWaveBytes is its stereo call with the signal's own length and rate.
 */
#include "cli/SignalWave.h"

#include <algorithm>
#include <span>

#include "core/InstrumentState.h"
#include "sources/WaveFile.h"

namespace kelvane::cli {

std::string ChannelWaveBytes(WaveChannels which, int frames, int rate) {
    // Bounded to 0..ChannelCapacity: -5 frames give an empty file, and a count above capacity
    // gives ChannelCapacity frames.
    const auto count = static_cast<std::size_t>(std::clamp(frames, 0, ChannelCapacity));
    const std::span<const std::int16_t> ch1 = std::span(instrument.ch1Samples).first(count);
    const std::span<const std::int16_t> ch2 = std::span(instrument.ch2Samples).first(count);
    switch (which) {
        case WaveChannels::First:
            return MonoWaveBytes(rate, ch1);
        case WaveChannels::Second:
            return MonoWaveBytes(rate, ch2);
        case WaveChannels::Both:
            // Both leaves the switch and falls to the stereo encoding after it.
            break;
    }
    return StereoWaveBytes(rate, ch1, ch2);
}

std::string SignalWaveBytes() {
    return ChannelWaveBytes(WaveChannels::Both, instrument.sampleCount, instrument.sampleRate);
}

}  // namespace kelvane::cli
