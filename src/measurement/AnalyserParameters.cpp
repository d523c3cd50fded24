/*
 * Moves the Spectrum Analyser's settings between the instrument state and the text fields of its
 * dialog. OpenAnalyserFields fills the fields from `instrument`; SetAnalyserFields turns them back
 * into named text values and writes them with WriteStateFields, passing CheckAnalyserSetting as
 * the check it applies to the fields.
 */
#include "measurement/AnalyserParameters.h"

#include <variant>

#include "core/InstrumentState.h"
#include "core/NumberText.h"
#include "core/Numeric.h"
#include "core/StateFields.h"
#include "measurement/Calibration.h"

namespace kelvane {

namespace {

// A typed number as the dialog shows it: no more digits than it needs.
std::string Number(double value) {
    // %.15g gives up to fifteen significant digits with no trailing zeros: 0.1 shows "0.1", -140
    // shows "-140".
    return Format("%.15g", value);
}

}  // namespace

AnalyserFields OpenAnalyserFields() {
    AnalyserFields f;
    f.window = instrument.analyserWindow;
    f.fftSize = instrument.analyserFftSize;
    f.averaging = instrument.analyserAveraging;
    f.averages = std::to_string(instrument.analyserAverages);
    // Only a stored 1 ticks peak hold, whereas any non-zero log setting ticks the log box.
    f.peakHold = instrument.analyserPeakHold == 1;
    f.scale = instrument.analyserScale;
    f.logFrequency = instrument.analyserLogFrequency != 0;
    f.topDb = Number(instrument.analyserTopDb);
    f.rangeDb = Number(instrument.analyserRangeDb);
    f.calibrationFile = instrument.calibrationFile;
    f.calibrationOffset = Number(instrument.calibrationOffset);
    return f;
}

std::optional<std::string> CheckAnalyserSetting(const StateField& field, std::string_view value) {
    // Only a non-empty calibration file is checked; every other field, and an empty file name,
    // pass with no message.
    if (field.name != "calibrationFile" || value.empty()) return std::nullopt;
    // The file is read to check it; a string in the result says why it failed and comes back
    // prefixed with the field's name.
    auto calibration = ReadCalibration(std::string(value));
    if (const auto* why = std::get_if<std::string>(&calibration)) {
        return "calibrationFile: " + *why;
    }
    return std::nullopt;
}

std::optional<std::string> SetAnalyserFields(const AnalyserFields& f) {
    // Text fields are trimmed of blanks before they are written; choices go as their numbers,
    // ticks as "1" or "0". These names must match the state's field names, including the
    // "calibrationFile" that CheckAnalyserSetting tests.
    const std::pair<std::string_view, std::string> values[] = {
        {"analyserWindow", std::to_string(f.window)},
        {"analyserFftSize", std::to_string(f.fftSize)},
        {"analyserAveraging", std::to_string(f.averaging)},
        {"analyserAverages", std::string(TrimBlanks(f.averages))},
        {"analyserPeakHold", f.peakHold ? "1" : "0"},
        {"analyserScale", std::to_string(f.scale)},
        {"analyserLogFrequency", f.logFrequency ? "1" : "0"},
        {"analyserTopDb", std::string(TrimBlanks(f.topDb))},
        {"analyserRangeDb", std::string(TrimBlanks(f.rangeDb))},
        {"calibrationFile", std::string(TrimBlanks(f.calibrationFile))},
        {"calibrationOffset", std::string(TrimBlanks(f.calibrationOffset))},
    };
    return WriteStateFields(instrument, values, CheckAnalyserSetting);
}

}  // namespace kelvane
