#pragma once

#include <optional>
#include <string>

namespace kelvane {

// The rules of the "Measurement Parameters" dialog: how many of the latest
// samples the meters and the distortion analyser take of a live signal, and
// near which frequency they look for the fundamental (0 anywhere).
struct MeasurementFields {
    std::string length;       // typed
    std::string fundamental;  // typed, Hz
};

// What the dialog shows on opening: the fields as they stand.
MeasurementFields OpenMeasurementFields();

// "Set": both fields are checked first (blanks around the numbers allowed);
// the first refusal is returned and nothing changes. Otherwise both are stored.
std::optional<std::string> SetMeasurementFields(const MeasurementFields& fields);

}  // namespace kelvane
