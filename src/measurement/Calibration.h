#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace kelvane {

// A measurement microphone's deviation from flat, as its calibration file
// gives it: one "frequency_Hz response_dB" pair a line (further columns, such
// as a phase, are ignored), frequencies rising; lines that start with '*',
// '"' or '#', and blank lines, are not data.
class Calibration {
  public:
    // The response at f Hz: linear between the points in log frequency, the
    // end values beyond the ends.
    double ResponseAt(double frequency) const;
    bool empty() const { return points_.empty(); }

    struct Point {
        double frequency;
        double response;
    };
    explicit Calibration(std::vector<Point> points) : points_(std::move(points)) {}
    Calibration() = default;

  private:
    std::vector<Point> points_;
};

// The calibration of a file, read once and again only when the file changes.
class CalibrationFile {
  public:
    // The calibration in `path`: nullptr when the path is empty or the file
    // cannot be used, and then `trouble` says why (empty for no path).
    const Calibration* Get(const std::string& path, std::string& trouble);
    // Counts the readings of the file: what was worked out with an older
    // reading is out of date.
    int readings() const { return readings_; }

  private:
    int readings_ = 0;
    std::string path_;
    std::filesystem::file_time_type written_{};
    std::uintmax_t size_ = 0;
    std::variant<Calibration, std::string> loaded_{Calibration()};
};

// Reads a calibration file: the calibration, or why it is refused, naming
// the line ("line 7: expected \"frequency_Hz response_dB\", not \"20 dB\"").
std::variant<Calibration, std::string> ReadCalibration(const std::string& path);

// The same for the text of a file.
std::variant<Calibration, std::string> ParseCalibration(const std::string& text);

}  // namespace kelvane
