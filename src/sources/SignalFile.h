#pragma once

#include <optional>
#include <string>

namespace kelvane {

// Frames the "Read" command takes from a file at most.
inline constexpr int ReadCapacity = 200000;

// Loads an audio file into the channel buffers as the "Read" command does:
// 8- and 16-bit PCM WAV through the instrument's own reader, any other format
// through libsndfile; up to 200000 frames, then sampleRate and sampleCount
// from the file; a mono file leaves channel 2 as it was. Returns nothing on
// success, or why the file was refused, with the signal unchanged.
std::optional<std::string> ReadSignalFile(const std::string& path);
// Why `path` is no file to read: it does not exist ("No such file or
// directory"), or it is a folder, a named pipe, a socket or a device;
// nothing for a regular file.
std::optional<std::string> NotAFileToRead(const std::string& path);
// What a read file holds beyond what was loaded.
struct SignalFileFacts {
    int channels = 0;
    long long frames = 0;  // the file's frames (those past 200000 were not loaded)
};
// The same, also telling the facts of the file.
std::optional<std::string> ReadSignalFile(const std::string& path, SignalFileFacts& facts);

}  // namespace kelvane
