#pragma once

#include <cstdint>
#include <string>

namespace kelvane {

// PCM WAV files. Results follow the instrument's convention: 1 success, -1 failure.

// Loads a RIFF/WAVE file with format tag 1 (or an extensible header whose
// sub-format is PCM). The chunk list is walked to find "fmt " and "data", so
// files with other chunks before their samples load correctly. The frame count
// is data size * 8 / channels / bits, limited to `capacity`; 8-bit samples are
// stored as byte - 128, 16-bit ones unchanged, other depths convert nothing.
// Channel 2 is written only for exactly two channels. Frames the header claims
// beyond the end of a short file read as 0. On success the three outputs are
// set and 1 is returned; a file that cannot be opened or whose header is
// refused (not RIFF/WAVE, no fmt or data chunk, another format, zero channels
// or bits, a data size whose bit count overflows 32 bits) returns -1 and
// touches nothing.
int ReadWaveFile(const std::string& path, int& channels, int& sampleRate, int& frameCount,
                 int capacity, std::int16_t* channel1, std::int16_t* channel2);

// Write a canonical 44-byte-header 16-bit PCM file: one channel, or both
// interleaved channel 1 first. Any failure to create or write the file returns
// -1 and leaves no partial regular file behind.
int WriteWaveMono(const std::string& path, int count, int sampleRate, const std::int16_t* samples);
int WriteWaveStereo(const std::string& path, int count, int sampleRate,
                    const std::int16_t* channel1, const std::int16_t* channel2);

}  // namespace kelvane
