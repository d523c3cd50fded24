#include "sources/SignalFile.h"

#include "core/InstrumentState.h"
#include "sources/WaveFile.h"

namespace kelvane {

std::optional<std::string> ReadSignalFile(const std::string& path) {
    WaveHeader header;
    std::string reason;
    if (ReadWaveFile(path, ReadCapacity, instrument.ch1Samples, instrument.ch2Samples, header,
                     reason) != 1) {
        return reason;
    }
    instrument.sampleRate = header.sampleRate;
    instrument.sampleCount = header.frameCount;
    return std::nullopt;
}

}  // namespace kelvane
