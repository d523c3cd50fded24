#include "sources/SignalFile.h"

#include "shell/InstrumentState.h"
#include "sources/WaveFile.h"

namespace kelvane {

int ReadSignalFile(const std::string& path) {
    int channels = 0;
    int rate = 0;
    int count = 0;
    if (ReadWaveFile(path, channels, rate, count, ReadCapacity, instrument.ch1Samples,
                     instrument.ch2Samples) != 1) {
        return -1;
    }
    instrument.sampleRate = rate;
    instrument.sampleCount = count;
    return 1;
}

}  // namespace kelvane
