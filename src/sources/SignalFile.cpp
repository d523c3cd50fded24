/*
 * Loads a file chosen for "Read" into the channel buffers. It first refuses anything that is not a
 * regular file, then tries the instrument's WAV reader, and uses libsndfile for a format that
 * reader leaves. The rate, count and source name are set only after one reader succeeds.
 */
#include "sources/SignalFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/InstrumentState.h"
#include "sources/SoundFile.h"
#include "sources/WaveFile.h"

namespace kelvane {

std::optional<std::string> ReadSignalFile(const std::string& path) {
    SignalFileFacts facts;
    // The facts are dropped, for callers that only need the load.
    return ReadSignalFile(path, facts);
}

std::optional<std::string> NotAFileToRead(const std::string& path) {
    struct stat facts {};
    // stat follows links, so a link to a regular file is read, and a missing path gives the
    // system's message for errno.
    if (::stat(path.c_str(), &facts) != 0) return std::string(std::strerror(errno));
    if (S_ISREG(facts.st_mode)) return std::nullopt;
    if (S_ISDIR(facts.st_mode)) return "it is a folder, not a file";
    if (S_ISFIFO(facts.st_mode)) return "it is a named pipe (FIFO), not a file";
    if (S_ISSOCK(facts.st_mode)) return "it is a socket, not a file";
    // Any other kind, such as a character or block device, ends here.
    return "it is a device, not a file";
}

std::optional<std::string> ReadSignalFile(const std::string& path, SignalFileFacts& facts) {
    if (auto what = NotAFileToRead(path)) return what;
    WaveHeader header;
    std::string reason;
    if (ReadWaveFile(path, ReadCapacity, instrument.ch1Samples, instrument.ch2Samples, header,
                     reason) != 1) {
        // What the WAV reader leaves (other depths, other formats) libsndfile
        // may decode; an unreadable file or a broken WAV stays refused.
        if (!OtherFormat(reason)) return reason;
        std::string soundReason;
        if (ReadSoundFile(path, ReadCapacity, instrument.ch1Samples, instrument.ch2Samples, header,
                          soundReason) != 1) {
            // Both reasons are given, the WAV reader's first.
            return reason + "; as another audio format: " + soundReason;
        }
    }
    instrument.sampleRate = header.sampleRate;
    // sampleCount is the number of frames loaded, at most ReadCapacity; the file's full length
    // goes to facts.
    instrument.sampleCount = header.frameCount;
    facts = {header.channels, header.fileFrames};
    // The source is named by the part after the last slash. With no slash, npos + 1 wraps to 0 and
    // the whole path is used.
    SetSignalSource(path.substr(path.find_last_of('/') + 1), header.channels, true);
    return std::nullopt;
}

}  // namespace kelvane
