#pragma once

#include "measurement/MeasurementReport.h"

namespace kelvane {

// The measurement settings of the instrument's fields (the sample rate and
// measureFundamental).
MeasurementSettings CurrentMeasurementSettings();

// Measures both channels of the instrument's signal (16-bit samples, full
// scale 32768): all of it, or with `live` the latest measureLength samples.
MeasurementReport MeasureInstrumentSignal(bool live);

}  // namespace kelvane
