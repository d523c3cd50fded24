#pragma once

#include <string>

namespace kelvane::cli {

// Which channels of the signal a WAV file holds.
enum class WaveChannels { First, Second, Both };

// The first `frames` frames (held to the buffers) of the signal's channels
// `which` as a 16-bit WAV file at `rate`: mono for one channel, stereo for both.
std::string ChannelWaveBytes(WaveChannels which, int frames, int rate);

// The signal as a stereo 16-bit WAV file: sampleCount frames at sampleRate
// (what --out writes).
std::string SignalWaveBytes();

}  // namespace kelvane::cli
