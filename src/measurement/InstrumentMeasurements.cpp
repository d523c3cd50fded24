#include "measurement/InstrumentMeasurements.h"

#include <algorithm>
#include <vector>

#include "core/InstrumentState.h"

namespace kelvane {

MeasurementSettings CurrentMeasurementSettings() {
    MeasurementSettings settings;
    settings.sampleRate = instrument.sampleRate > 0 ? instrument.sampleRate : 1;
    settings.fundamental = std::max(0.0, instrument.measureFundamental);
    return settings;
}

MeasurementReport MeasureInstrumentSignal(bool live) {
    const int count = std::clamp(instrument.sampleCount, 0, ChannelCapacity);
    const int length = live ? std::clamp(instrument.measureLength, 1, std::max(count, 1)) : count;
    const int first = std::max(0, count - length);
    MeasurementReport report;
    report.sampleRate = CurrentMeasurementSettings().sampleRate;
    report.frames = count - first;
    for (const std::int16_t* samples : {instrument.ch1Samples, instrument.ch2Samples}) {
        std::vector<double> x(static_cast<std::size_t>(count - first));
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = samples[static_cast<std::size_t>(first) + i] / 32768.0;
        report.channels.push_back(MeasureChannel(x, CurrentMeasurementSettings()));
    }
    return report;
}

}  // namespace kelvane
