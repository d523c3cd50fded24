#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace kelvane {

// The data file of scripts: one process-wide file (or none) that scripts
// open, read and write typed little-endian values in, and close. It outlives
// the script that opened it, so a later script carries on where an earlier
// one stopped.
//
// Value types: 0 int8, 1 int16, 2 int32 (written as the value truncated
// toward zero, keeping its low 1, 2 or 4 bytes), 3 float32, 4 float64.
class ScriptDataFile {
  public:
    // A file still open at the end is closed; a failure then is said on
    // standard error, the only place left to say it.
    ~ScriptDataFile();

    // Mode 0 opens `path` for reading, mode 1 creates or truncates it for
    // writing, both as raw bytes; any other mode opens nothing. A file still
    // open is closed first. True when a file is open afterwards.
    bool Open(int mode, const std::string& path);
    // Closes the file, its last writes flushed: why they could not be (a
    // full disk), or nothing.
    std::optional<std::string> Close();
    bool isOpen() const { return file_ != nullptr; }

    // Reading and writing need an open file.
    // One value of `type` from the current position; 0 past the end of the
    // file; nothing for a type outside 0..4 (then nothing is read).
    std::optional<double> Read(int type);
    // Writes one value: Written, or UnknownType for a type outside 0..4
    // (nothing written), or Failed when the file takes no more (a full disk).
    enum class Written { Yes, UnknownType, Failed };
    Written Write(int type, double value);

  private:
    std::FILE* file_ = nullptr;
};

// The one data file of the process.
ScriptDataFile& scriptDataFile();

// `value` truncated toward zero, as a two's-complement integer of `bits`
// bits (8, 16 or 32): the low bits of the whole number. Not-a-number and the
// infinities give 0.
std::int64_t WrapToBits(double value, int bits);

}  // namespace kelvane
