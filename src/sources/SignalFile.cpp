#include "sources/SignalFile.h"

#include "core/InstrumentState.h"
#include "sources/WaveFile.h"

namespace kelvane {

std::optional<std::string> ReadSignalFile(const std::string& path) {
    int channels = 0;
    return ReadSignalFile(path, channels);
}

std::optional<std::string> ReadSignalFile(const std::string& path, int& channels) {
    WaveHeader header;
    std::string reason;
    if (ReadWaveFile(path, ReadCapacity, instrument.ch1Samples, instrument.ch2Samples, header,
                     reason) != 1) {
        return reason;
    }
    instrument.sampleRate = header.sampleRate;
    instrument.sampleCount = header.frameCount;
    channels = header.channels;
    SetSignalSource(path.substr(path.find_last_of('/') + 1), channels);
    return std::nullopt;
}

}  // namespace kelvane
