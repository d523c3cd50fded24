#pragma once

#include <vector>

#include "measurement/MeasurementReport.h"

namespace kelvane {

// Whether the signal is live: recording, the generator or cyclic fetching
// renews it, and the live displays follow it.
bool SignalIsLive();

// The measurement settings of the instrument's fields (the sample rate and
// measureFundamental).
MeasurementSettings CurrentMeasurementSettings();

// The samples of a channel (1 or 2) the measurements take: all the signal,
// or with `live` the latest measureLength samples; full scale 1.
std::vector<double> MeasuredSamples(int channel, bool live);

// Measures both channels of the instrument's signal (16-bit samples, full
// scale 32768): all of it, or with `live` the latest measureLength samples.
MeasurementReport MeasureInstrumentSignal(bool live);

}  // namespace kelvane
