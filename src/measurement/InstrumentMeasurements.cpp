/*
 * Connects the instrument's global state to the measurement code. It builds measurement settings
 * from the instrument's fields and picks the samples to measure: a running live ring (capture
 * first, then generator) or the stored 16-bit buffers. Those samples are scaled to full scale 1,
 * and MeasureInstrumentSignal passes them to MeasureChannel for channels 1 and 2.
 */
#include "measurement/InstrumentMeasurements.h"

#include <algorithm>
#include <vector>

#include "core/InstrumentState.h"
#include "sources/CaptureEngine.h"
#include "sources/GeneratorStream.h"

namespace kelvane {

MeasurementSettings CurrentMeasurementSettings() {
    MeasurementSettings settings;
    // A rate of 0 or below becomes 1; a negative fundamental becomes 0.
    settings.sampleRate = instrument.sampleRate > 0 ? instrument.sampleRate : 1;
    settings.fundamental = std::max(0.0, instrument.measureFundamental);
    return settings;
}

bool SignalIsLive() {
    return instrument.recordingActive == 1 || instrument.generatorActive == 1 ||
           instrument.netFetchActive == 1;
}

namespace {

// The live input that runs, if any.
const LiveRing* LiveInput() {
    // The capture wins when both recording and the generator are flagged; a flag without its
    // source running gives no live input.
    if (instrument.recordingActive == 1 && captureEngine().state() == CaptureEngine::Running)
        return &captureEngine().liveInput();
    if (instrument.generatorActive == 1 && generatorStream().running())
        return &generatorStream().ring();
    return nullptr;
}

}  // namespace

bool LiveInputRuns() {
    return LiveInput() != nullptr;
}

std::vector<std::int16_t> NewestInput(int channel, std::size_t count, std::uint64_t& end) {
    // Set first, so that end reads 0 when nothing runs.
    end = 0;
    const LiveRing* input = LiveInput();
    return input != nullptr ? input->Newest(channel, count, end) : std::vector<std::int16_t>();
}

std::uint64_t LiveInputEnd() {
    const LiveRing* input = LiveInput();
    return input != nullptr ? input->end() : 0;
}

std::span<const std::int16_t> BufferSamples(int channel) {
    // sampleCount is clamped to [0, ChannelCapacity]; any channel but 2 reads channel 1.
    const int count = std::clamp(instrument.sampleCount, 0, ChannelCapacity);
    return {channel == 2 ? instrument.ch2Samples : instrument.ch1Samples,
            static_cast<std::size_t>(count)};
}

std::vector<double> MeasuredSamples(int channel, bool live) {
    std::vector<std::int16_t> input;
    std::span<const std::int16_t> samples = BufferSamples(channel);
    // A measureLength of 0 or below is treated as 1.
    const auto length = static_cast<std::size_t>(std::max(instrument.measureLength, 1));
    // input owns the copied samples that the span then points into, so it must outlive samples.
    if (live && LiveInputRuns()) {
        std::uint64_t end = 0;
        input = NewestInput(channel, length, end);
        samples = input;
    } else if (live) {
        samples = samples.last(std::min(length, samples.size()));
    }
    std::vector<double> x(samples.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = samples[i] / 32768.0;
    return x;
}

MeasurementReport MeasureInstrumentSignal(bool live) {
    MeasurementReport report;
    report.sampleRate = CurrentMeasurementSettings().sampleRate;
    for (const int channel : {1, 2}) {
        const std::vector<double> x = MeasuredSamples(channel, live);
        // Overwritten for each channel, so it ends as channel 2's sample count.
        report.frames = static_cast<long long>(x.size());
        report.channels.push_back(MeasureChannel(x, CurrentMeasurementSettings()));
    }
    return report;
}

}  // namespace kelvane
