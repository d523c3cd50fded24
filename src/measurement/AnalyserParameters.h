#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

struct StateField;

// The rules of the "Analyser Parameters" dialog.

struct AnalyserFields {
    int window = 1;        // 0..4, as the window list offers them
    int fftSize = 8192;    // one of the offered sizes
    int averaging = 2;     // 0 none, 1 exponential, 2 linear
    std::string averages;  // typed
    bool peakHold = false;
    int scale = 0;  // 0 dBFS, 1 dBFS/Hz
    bool logFrequency = true;
    std::string topDb;    // typed
    std::string rangeDb;  // typed
    std::string calibrationFile;
    std::string calibrationOffset;  // typed
};

// What the dialog shows on opening: the fields as they stand.
AnalyserFields OpenAnalyserFields();

// "Set": every field is checked first (numbers as the field table reads
// them, blanks around them allowed; the calibration file must read as one);
// the first refusal is returned and nothing changes. Otherwise all are stored.
std::optional<std::string> SetAnalyserFields(const AnalyserFields& fields);

// The checks of the analyser's fields that go beyond the field table: a
// calibration file must be one (refused with the line that is not).
std::optional<std::string> CheckAnalyserSetting(const StateField& field, std::string_view value);

}  // namespace kelvane
