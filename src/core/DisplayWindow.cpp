/*
 * Fills display windows from the global instrument's sample buffers. Position i takes sample (i +
 * displayOffset) * displayStep, or 0 when that index lies outside the valid signal.
 */
#include "core/DisplayWindow.h"

#include <algorithm>

#include "core/InstrumentState.h"

namespace kelvane {

void GatherChannel(int channel, int count, std::int16_t* points) {
    const std::int16_t* samples = channel == 2 ? instrument.ch2Samples : instrument.ch1Samples;
    // The valid range is bounded by both sampleCount and ChannelCapacity, so reads stay inside the
    // buffer even when the count is larger. For example, an offset of -2 with step 1 puts zeros in
    // positions 0 and 1.
    const long long valid = std::min(instrument.sampleCount, ChannelCapacity);
    for (int i = 0; i < count; ++i) {
        // The product is formed in long long so that a large offset times step cannot overflow
        // int.
        const long long j =
            (static_cast<long long>(i) + instrument.displayOffset) * instrument.displayStep;
        points[i] = j >= 0 && j < valid ? samples[j] : 0;
    }
}

SignalWindow SpectrumWindow() {
    SignalWindow window;
    GatherChannel(1, WindowLength, window.ch1);
    GatherChannel(2, WindowLength, window.ch2);
    return window;
}

}  // namespace kelvane
