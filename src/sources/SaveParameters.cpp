#include "sources/SaveParameters.h"

#include <algorithm>

#include "shell/DialogText.h"
#include "shell/InstrumentState.h"
#include "sources/WaveFile.h"

namespace kelvane {

SaveFields OpenSaveFields() {
    SaveFields fields;
    fields.sampleRate = DialogInt(instrument.sampleRate);
    fields.sampleCount = DialogInt(instrument.sampleCount);
    fields.end = DialogInt(instrument.sampleCount);
    return fields;
}

std::string WithWavExtension(const std::string& chosen) {
    if (chosen.size() >= 4 && chosen[chosen.size() - 4] == '.') return chosen;
    return chosen + ".wav";
}

SaveStretch ClampSaveStretch(const std::string& startText, const std::string& endText) {
    // The buffers bound the stretch even when sampleCount was set beyond them.
    const long long count = std::min(instrument.sampleCount, ChannelCapacity);
    long long start = ReadDialogInt(startText);
    if (start < 0) start = 0;
    if (start > count) start = std::max(count - 1, 0LL);
    long long end = ReadDialogInt(endText);
    if (end < start) end = start + 1;
    if (end > count) end = count;
    return {static_cast<int>(start), static_cast<int>(std::max(end - start, 0LL))};
}

int SaveSignal(const std::string& path, int source, SaveStretch stretch) {
    const std::int16_t* ch1 = instrument.ch1Samples + stretch.start;
    const std::int16_t* ch2 = instrument.ch2Samples + stretch.start;
    const int rate = instrument.sampleRate;
    switch (source) {
        case SaveCH2:
            return WriteWaveMono(path, stretch.count, rate, ch2);
        case SaveBoth:
            return WriteWaveStereo(path, stretch.count, rate, ch1, ch2);
        default:
            return WriteWaveMono(path, stretch.count, rate, ch1);
    }
}

}  // namespace kelvane
