#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sources/WaveFile.h"

namespace kelvane {

// Audio files beyond the 8- and 16-bit PCM WAV of ReadWaveFile, through
// libsndfile: 24- and 32-bit PCM and floating-point WAV, FLAC, AIFF, Ogg
// Vorbis and the other formats it decodes. Up to `capacity` frames (and the
// destinations' size) are read: channel 1 from the file's first channel,
// channel 2 from its second (written only when it has one). Samples become
// 16-bit by rounding and clamping: integer samples keep their scale (a 24-bit
// value v becomes v / 256), floating-point full scale 1.0 becomes 32767.
// Returns 1 with `header` set, or -1 with `reason` set and nothing written.
int ReadSoundFile(const std::string& path, int capacity, std::span<std::int16_t> channel1,
                  std::span<std::int16_t> channel2, WaveHeader& header, std::string& reason);

// The file name extensions of the formats libsndfile reads here (its major
// formats' own, such as "flac", with the usual other spellings: "aif",
// "ogg", "mp3" ...), each once, in its order; the headerless "raw" is left
// out, as it cannot be read without being told its format.
std::vector<std::string> ReadableExtensions();

}  // namespace kelvane
