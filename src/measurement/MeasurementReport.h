#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/PlotCanvas.h"
#include "measurement/Measurements.h"

namespace kelvane {

// The measurements of every channel of a signal, and where it came from.
struct MeasurementReport {
    std::optional<std::string> file;  // the file measured; none for the instrument's signal
    double sampleRate = 0;
    long long frames = 0;
    std::vector<ChannelMeasurement> channels;
};

// The report as one JSON object: {"file": ..., "sample_rate": ..., "frames":
// ..., "channels": [{"channel": 1, "silent": false, "peak_dbfs": ..., ...,
// "harmonics_dbc": [h2, ..., h10], "reason": null}, ...]}, numbers plain,
// null where a value cannot be had.
std::string MeasurementJson(const MeasurementReport& report);

// The report as an aligned table: a line naming the signal, then a row per
// measurement with a column per channel ("-" where there is none), and the
// reasons last; with `levelsOnly` just the rows of the levels.
std::string MeasurementTable(const MeasurementReport& report, bool levelsOnly = false);

// A display's "Data copy" of a report: its table.
class MeasurementDataTable : public DataTable {
  public:
    MeasurementDataTable(MeasurementReport report, bool levelsOnly)
        : report_(std::move(report)), levelsOnly_(levelsOnly) {}
    std::string Text() const override { return MeasurementTable(report_, levelsOnly_); }

  private:
    MeasurementReport report_;
    bool levelsOnly_;
};

// Measures a sound file at its own resolution (any file libsndfile reads,
// full scale 1.0 = 32768 in 16-bit units), read a block at a time: the
// levels over every sample, the distortion over the first 2^20 frames.
// Returns the report, or why the file could not be read.
std::variant<MeasurementReport, std::string> MeasureFile(const std::string& path,
                                                         const MeasurementSettings& settings);

}  // namespace kelvane
