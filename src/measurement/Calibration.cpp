/*
 * Turns a microphone calibration file into rising frequency and response points, and looks the
 * response up between them. ReadCalibration checks and reads the file, and ParseCalibration
 * refuses it at the first bad line. CalibrationFile keeps the last result, good or bad, and reads
 * again only when the path, write time or size changes.
 */
#include "measurement/Calibration.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/NumberText.h"

namespace kelvane {

double Calibration::ResponseAt(double frequency) const {
    if (points_.empty()) return 0;
    // At or below the first point the first response holds, and so does NaN, which fails the
    // comparison.
    if (!(frequency > points_.front().frequency)) return points_.front().response;
    if (frequency >= points_.back().frequency) return points_.back().response;
    // The frequency lies strictly between the ends here, so after is past the first point and
    // before the end, and both neighbours exist.
    const auto after = std::upper_bound(points_.begin(), points_.end(), frequency,
                                        [](double f, const Point& p) { return f < p.frequency; });
    const Point& a = *(after - 1);
    const Point& b = *after;
    // The position is taken in log frequency: between 100 Hz at 0 dB and 1000 Hz at 2 dB, 316.2 Hz
    // gives t of about 0.5 and so 1 dB.
    const double t = std::log(frequency / a.frequency) / std::log(b.frequency / a.frequency);
    return a.response + t * (b.response - a.response);
}

std::variant<Calibration, std::string> ParseCalibration(const std::string& text) {
    std::vector<Calibration::Point> points;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view trimmed = TrimBlanks(line);
        // Skipped lines still count, so a refusal names the line as it stands in the file.
        if (trimmed.empty() || trimmed[0] == '*' || trimmed[0] == '"' || trimmed[0] == '#')
            continue;
        std::istringstream words{std::string(trimmed)};
        std::string first, second;
        words >> first >> second;
        // Some files separate the columns with a comma or a semicolon.
        if (second.empty()) {
            // A single word such as "100,1.5" is split at its first comma or semicolon into "100"
            // and "1.5".
            const std::size_t cut = first.find_first_of(",;");
            if (cut != std::string::npos) {
                second = first.substr(cut + 1);
                first.resize(cut);
            }
        }
        for (std::string* word : {&first, &second}) {
            // Trailing separators, as in "100, 1.5;", are dropped before the numbers are read.
            while (!word->empty() && (word->back() == ',' || word->back() == ';'))
                word->pop_back();
        }
        const auto frequency = ParseDouble(first);
        const auto response = ParseDouble(second);
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!frequency || !response) {
            return where + "expected \"frequency_Hz response_dB\", not \"" + std::string(trimmed) +
                   "\"";
        }
        if (!(*frequency > 0)) return where + "the frequency must be above 0 Hz";
        // Frequencies must rise strictly, so a repeated frequency is refused and the log ratio in
        // ResponseAt is never zero.
        if (!points.empty() && !(*frequency > points.back().frequency)) {
            return where + "the frequencies must rise from line to line";
        }
        points.push_back({*frequency, *response});
    }
    if (points.empty()) return std::string("no \"frequency_Hz response_dB\" line");
    return Calibration(std::move(points));
}

std::variant<Calibration, std::string> ReadCalibration(const std::string& path) {
    // Calibration files are a few kilobytes; anything else is not one.
    constexpr std::uintmax_t kLargest = 4 << 20;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return "\"" + path + "\" is not a file";
    }
    // With an error code, file_size reports a failure as the largest uintmax_t, which this check
    // refuses as too large.
    if (std::filesystem::file_size(path, error) > kLargest) {
        return "\"" + path + "\" is too large for a calibration file";
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot read \"" + path + "\": " + std::strerror(errno);
    std::ostringstream text;
    text << file.rdbuf();
    auto parsed = ParseCalibration(text.str());
    if (auto* why = std::get_if<std::string>(&parsed)) *why = "\"" + path + "\", " + *why;
    return parsed;
}

const Calibration* CalibrationFile::Get(const std::string& path, std::string& trouble) {
    // Cleared first, so it is empty whenever a calibration or no path comes back.
    trouble.clear();
    if (path.empty()) return nullptr;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    // When the write time cannot be read, the size is taken as 0, so a missing file keeps one key
    // and is not read again until it appears.
    const auto size = error ? 0 : std::filesystem::file_size(path, error);
    if (path != path_ || written != written_ || size != size_) {
        path_ = path;
        written_ = written;
        size_ = size;
        loaded_ = ReadCalibration(path);
        // Each read, failed or not, bumps the count that the analyser folds into its held-levels
        // key.
        ++readings_;
    }
    if (const auto* why = std::get_if<std::string>(&loaded_)) {
        trouble = *why;
        return nullptr;
    }
    // Points into loaded_, so it stays valid only until a later Get reads the file again.
    return &std::get<Calibration>(loaded_);
}

}  // namespace kelvane
