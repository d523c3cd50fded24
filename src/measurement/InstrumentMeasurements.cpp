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

bool SignalIsLive() {
    return instrument.recordingActive == 1 || instrument.generatorActive == 1 ||
           instrument.netFetchActive == 1;
}

std::vector<double> MeasuredSamples(int channel, bool live) {
    const int count = std::clamp(instrument.sampleCount, 0, ChannelCapacity);
    const int length = live ? std::clamp(instrument.measureLength, 1, std::max(count, 1)) : count;
    const int first = std::max(0, count - length);
    const std::int16_t* samples = channel == 2 ? instrument.ch2Samples : instrument.ch1Samples;
    std::vector<double> x(static_cast<std::size_t>(count - first));
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = samples[static_cast<std::size_t>(first) + i] / 32768.0;
    return x;
}

MeasurementReport MeasureInstrumentSignal(bool live) {
    MeasurementReport report;
    report.sampleRate = CurrentMeasurementSettings().sampleRate;
    for (const int channel : {1, 2}) {
        const std::vector<double> x = MeasuredSamples(channel, live);
        report.frames = static_cast<long long>(x.size());
        report.channels.push_back(MeasureChannel(x, CurrentMeasurementSettings()));
    }
    return report;
}

}  // namespace kelvane
