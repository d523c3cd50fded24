/*
 * Samples both channels at (i + displayOffset) * displayStep for each of WindowLength slots, so
 * offset 10 and step 2 put sample 20 in slot 0; slots outside the recorded samples stay zero.
 */
#include "shell/SpectrumWindow.h"

#include <algorithm>

#include "shell/InstrumentState.h"

namespace kelvane {

SignalWindow SpectrumWindow() {
    SignalWindow window{};
    const long long valid = std::min(instrument.sampleCount, ChannelCapacity);
    for (int i = 0; i < WindowLength; ++i) {
        const long long j =
            (static_cast<long long>(i) + instrument.displayOffset) * instrument.displayStep;
        if (j >= 0 && j < valid) {
            window.ch1[i] = instrument.ch1Samples[j];
            window.ch2[i] = instrument.ch2Samples[j];
        }
    }
    return window;
}

}  // namespace kelvane
