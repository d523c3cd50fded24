/*
 * Supplies the save dialog's defaults and the file name's extension, works out the stretch to
 * write, then writes it. ClampSaveStretch holds the typed points to the signal. SaveSignal clamps
 * again to the buffers, takes spans of both channels and writes one or two of them.
 */
#include "sources/SaveParameters.h"

#include <algorithm>
#include <span>

#include "core/DialogText.h"
#include "core/InstrumentState.h"
#include "sources/WaveFile.h"

namespace kelvane {

SaveFields OpenSaveFields() {
    SaveFields fields;
    fields.sampleRate = DialogInt(instrument.sampleRate);
    fields.sampleCount = DialogInt(instrument.sampleCount);
    // The End field opens at sampleCount, so the default stretch is the whole signal.
    fields.end = DialogInt(instrument.sampleCount);
    return fields;
}

std::string WithWavExtension(const std::string& chosen) {
    // Example: "take.wav" is kept, "take" becomes "take.wav", and "take.flac" becomes
    // "take.flac.wav".
    if (chosen.size() >= 4 && chosen[chosen.size() - 4] == '.') return chosen;
    return chosen + ".wav";
}

SaveStretch ClampSaveStretch(const std::string& startText, const std::string& endText) {
    // The buffers bound the stretch even when sampleCount was set beyond them.
    const long long count = std::min(instrument.sampleCount, ChannelCapacity);
    long long start = ReadDialogInt(startText);
    if (start < 0) start = 0;
    // Example: with a count of 1000, a start of 1500 becomes 999 and an end of 10 becomes 1000,
    // giving a count of 1. With a count of 0, start and end both come out as 0.
    if (start > count) start = std::max(count - 1, 0LL);
    long long end = ReadDialogInt(endText);
    if (end < start) end = start + 1;
    if (end > count) end = count;
    return {static_cast<int>(start), static_cast<int>(std::max(end - start, 0LL))};
}

WriteError SaveSignal(const std::string& path, int source, SaveStretch stretch) {
    // The stretch is held to the buffers whoever worked it out.
    const auto start = static_cast<std::size_t>(std::clamp(stretch.start, 0, ChannelCapacity));
    // The count never runs past what the buffers hold after start.
    const auto count = std::min<std::size_t>(std::max(stretch.count, 0), ChannelCapacity - start);
    const std::span<const std::int16_t> ch1 = std::span(instrument.ch1Samples).subspan(start, count);
    const std::span<const std::int16_t> ch2 = std::span(instrument.ch2Samples).subspan(start, count);
    const int rate = instrument.sampleRate;
    switch (source) {
        case SaveCH2:
            return WriteWaveMono(path, rate, ch2);
        case SaveBoth:
            return WriteWaveStereo(path, rate, ch1, ch2);
        // SaveCH1 and any other value write channel 1.
        default:
            return WriteWaveMono(path, rate, ch1);
    }
}

}  // namespace kelvane
