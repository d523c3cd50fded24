#pragma once

#include <vector>

#include "measurement/MeasurementReport.h"

namespace kelvane {

// Whether the signal is live: recording, the generator or cyclic fetching
// renews it, and the live displays follow it.
bool SignalIsLive();

// Whether the live views (analyser, spectrogram, meters, distortion) draw
// from a live input's newest samples: the capture's while recording
// (whatever the frame length), the generator's stream while it runs in the
// window. Otherwise they work on the signal in the buffers.
bool LiveInputRuns();

// The newest samples of a channel's live input: at most `count`, at most
// what has arrived; `end` is how many samples have arrived in all.
std::vector<std::int16_t> NewestInput(int channel, std::size_t count, std::uint64_t& end);

// How many samples of live input have arrived in all.
std::uint64_t LiveInputEnd();

// The samples of a channel (1 or 2) in the buffers, as many as the signal has.
std::span<const std::int16_t> BufferSamples(int channel);

// The measurement settings of the instrument's fields (the sample rate and
// measureFundamental).
MeasurementSettings CurrentMeasurementSettings();

// The samples of a channel (1 or 2) the measurements take: all the signal,
// or with `live` the latest measureLength samples (of the live input while
// it runs); full scale 1.
std::vector<double> MeasuredSamples(int channel, bool live);

// Measures both channels of the instrument's signal (16-bit samples, full
// scale 32768): all of it, or with `live` the latest measureLength samples.
MeasurementReport MeasureInstrumentSignal(bool live);

}  // namespace kelvane
