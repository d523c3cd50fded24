/*
 * Measures sound files and writes measurement reports as JSON or as aligned tables. MeasureFile
 * streams a file in 4096-frame blocks, feeding every sample to its channel's LevelMeter and
 * keeping the first kDistortionFrames for MeasureDistortion. MeasurementJson and MeasurementTable
 * both walk MeasurementQuantities(), so their rows come in the same order.
 */
#include "measurement/MeasurementReport.h"

#include <algorithm>
#include <cstdio>

#include "core/Numeric.h"
#include "sources/SoundStream.h"

namespace kelvane {

namespace {

// 2^20 = 1048576 frames per channel at most are kept for the distortion measurement.
constexpr long long kDistortionFrames = 1 << 20;

// A JSON string with its quotes, backslashes and control characters escaped.
std::string JsonText(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            json += Format("\\u%04x", byte);
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string JsonNumber(const std::optional<double>& value) {
    // A missing value prints as JSON null; a present one prints with 10 significant digits.
    return value ? Format("%.10g", *value) : "null";
}

}  // namespace

std::string MeasurementJson(const MeasurementReport& report) {
    std::string json = "{\"file\": " + (report.file ? JsonText(*report.file) : "null") +
                       ", \"sample_rate\": " + Format("%.10g", report.sampleRate) +
                       ", \"frames\": " + std::to_string(report.frames) + ", \"channels\": [";
    for (std::size_t c = 0; c < report.channels.size(); ++c) {
        const ChannelMeasurement& m = report.channels[c];
        json += std::string(c > 0 ? ", " : "") + "{\"channel\": " + std::to_string(c + 1) +
                ", \"silent\": " + (m.silent ? "true" : "false");
        for (const MeasurementQuantity& row : MeasurementQuantities()) {
            json += ", \"" + std::string(row.name) + "\": ";
            // clipped is a count and is printed as an integer; every other row uses its value
            // function.
            json += std::string(row.name) == "clipped" ? std::to_string(m.clipped)
                                                       : JsonNumber(row.value(m));
        }
        // Index 0 is h2, so the list runs h2 to h10.
        json += ", \"harmonics_dbc\": [";
        for (std::size_t h = 0; h < m.harmonicsDbc.size(); ++h)
            json += (h > 0 ? ", " : "") + JsonNumber(m.harmonicsDbc[h]);
        json += "], \"reason\": " + (m.reason.empty() ? "null" : JsonText(m.reason)) + "}";
    }
    return json + "]}\n";
}

std::string MeasurementTable(const MeasurementReport& report, bool levelsOnly) {
    std::string text = (report.file ? *report.file : std::string("the instrument's signal")) +
                       ", " + Format("%.10g", report.sampleRate) + " Hz, " +
                       std::to_string(report.frames) + " frames\n";
    // Each row has an 18-character left-aligned name and one 16-character right-aligned cell per
    // channel.
    const auto line = [&](const std::string& name, const auto& cell) {
        text += Format("%-18s", name.c_str());
        for (std::size_t c = 0; c < report.channels.size(); ++c)
            text += Format("%16s", cell(report.channels[c]).c_str());
        text += "\n";
    };
    text += Format("%-18s", "");
    for (std::size_t c = 0; c < report.channels.size(); ++c)
        text += Format("%16s", ("CH" + std::to_string(c + 1)).c_str());
    text += "\n";
    for (const MeasurementQuantity& row : MeasurementQuantities()) {
        // With levelsOnly, non-level rows are skipped and the function returns before the
        // harmonics and reasons.
        if (levelsOnly && !row.level) continue;
        line(row.name, [&](const ChannelMeasurement& m) {
            const std::optional<double> value = row.value(m);
            return value ? Format("%.*f", row.decimals, *value) : std::string("-");
        });
    }
    if (levelsOnly) return text;
    for (int h = 2; h <= 10; ++h) {
        line("h" + std::to_string(h) + "_dbc", [h](const ChannelMeasurement& m) {
            const std::optional<double> value = m.harmonicsDbc[static_cast<std::size_t>(h - 2)];
            return value ? Format("%.2f", *value) : std::string("-");
        });
    }
    for (std::size_t c = 0; c < report.channels.size(); ++c) {
        if (!report.channels[c].reason.empty())
            text += "CH" + std::to_string(c + 1) + ": " + report.channels[c].reason + "\n";
    }
    return text;
}

std::variant<MeasurementReport, std::string> MeasureFile(const std::string& path,
                                                         const MeasurementSettings& asked) {
    SoundStream stream;
    std::string reason;
    if (!stream.Open(path, reason)) return "cannot read \"" + path + "\": " + reason;
    const auto channels = static_cast<std::size_t>(stream.channels());
    std::vector<LevelMeter> meters(channels);
    // Bounded by the file's length, so a short file reserves only what it holds.
    const auto kept = static_cast<std::size_t>(std::min(stream.frames(), kDistortionFrames));
    std::vector<std::vector<double>> heads(channels);
    for (std::vector<double>& head : heads)
        head.reserve(kept);
    std::vector<double> block(4096 * channels), one(4096);
    long long frames = 0;
    for (;;) {
        const long long got = stream.Read(block.data(), 4096);
        if (got < 0) return "cannot read \"" + path + "\": " + stream.Error();
        if (got == 0) break;
        for (std::size_t c = 0; c < channels; ++c) {
            for (long long f = 0; f < got; ++f)
                one[static_cast<std::size_t>(f)] =
                    block[static_cast<std::size_t>(f) * channels + c];
            const std::span<const double> part(one.data(), static_cast<std::size_t>(got));
            meters[c].Add(part);
            // Once a channel's head is full, room is 0 and later blocks reach only the meter.
            const std::size_t room = kept - std::min(kept, heads[c].size());
            heads[c].insert(
                heads[c].end(), part.begin(),
                part.begin() + static_cast<std::ptrdiff_t>(std::min(room, part.size())));
        }
        frames += got;
    }
    MeasurementReport report;
    report.file = path;
    report.sampleRate = stream.sampleRate();
    report.frames = frames;
    MeasurementSettings settings = asked;
    // The file's own rate replaces the requested one.
    settings.sampleRate = stream.sampleRate();
    for (std::size_t c = 0; c < channels; ++c) {
        ChannelMeasurement m = meters[c].Levels();
        // Silent channels keep only the meter's levels; the distortion values stay as Levels()
        // left them.
        if (!m.silent) MeasureDistortion(heads[c], settings, m);
        report.channels.push_back(std::move(m));
    }
    return report;
}

}  // namespace kelvane
