#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "core/OutputFile.h"

namespace kelvane {

// PCM WAV files.

// What a file's header says, as the reader took it.
struct WaveHeader {
    int channels = 0;
    int sampleRate = 0;
    int frameCount = 0;  // frames read: data size * 8 / channels / bits, held to the capacity
    long long fileFrames = 0;  // frames the file holds
};

// Loads a RIFF/WAVE file with format tag 1 (or an extensible header whose
// sub-format is PCM) and 8 or 16 bits per sample. The chunk list is walked to
// find "fmt " and "data", so files with other chunks before their samples load
// correctly. The frame count is data size * 8 / channels / bits, held to
// `capacity` and to the destinations' size; 8-bit samples are stored as
// byte - 128, 16-bit ones unchanged. Channel 2 is written only for exactly two
// channels; with more, consecutive values go into channel 1 one per frame.
// Frames the header claims beyond the end of a short file read as 0.
// Returns 1 with `header` set, or -1 with `reason` set and nothing written: the
// file cannot be opened, is not RIFF/WAVE, has no fmt or data chunk, or holds
// samples it cannot decode ("unsupported WAV: 24-bit samples").
int ReadWaveFile(const std::string& path, int capacity, std::span<std::int16_t> channel1,
                 std::span<std::int16_t> channel2, WaveHeader& header, std::string& reason);

// Whether a refusal of ReadWaveFile says the file is of another format, or
// holds samples this reader does not decode, rather than being unreadable
// or a broken WAV file.
bool OtherFormat(const std::string& reason);

// The same over an open stream positioned anywhere (it reads from the start).
int ReadWave(std::FILE* file, int capacity, std::span<std::int16_t> channel1,
             std::span<std::int16_t> channel2, WaveHeader& header, std::string& reason);

// A canonical 44-byte-header 16-bit PCM file of one channel, or of two
// channels interleaved channel 1 first (both as long as the shorter).
std::string MonoWaveBytes(int sampleRate, std::span<const std::int16_t> samples);
std::string StereoWaveBytes(int sampleRate, std::span<const std::int16_t> channel1,
                            std::span<const std::int16_t> channel2);

// Write those files as output files: a failed write leaves any previous file
// intact.
WriteError WriteWaveMono(const std::string& path, int sampleRate,
                         std::span<const std::int16_t> samples);
WriteError WriteWaveStereo(const std::string& path, int sampleRate,
                           std::span<const std::int16_t> channel1,
                           std::span<const std::int16_t> channel2);

}  // namespace kelvane
