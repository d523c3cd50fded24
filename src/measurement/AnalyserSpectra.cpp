/*
 * Keeps each channel's power average and its dB levels in the view's DisplayMemory, and works them
 * out again only when the signal or the settings change. UpdateAnalyserSpectra reads the settings
 * and the calibration and brings the shown channels' averages up to date through UpdateAverage on
 * parallel workers. It then turns power into levels with the offset and calibration response, and
 * folds them into the peak hold. ResetPeakHold only raises flags that the next update consumes.
 * AnalyserDataText formats the result as tab-separated text.
 */
#include "measurement/AnalyserSpectra.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <tuple>
#include <variant>

#include "core/DisplayMemory.h"
#include "core/InstrumentState.h"
#include "core/Parallel.h"
#include "measurement/Calibration.h"
#include "measurement/InstrumentMeasurements.h"
#include "measurement/SignalFingerprint.h"

namespace kelvane {

namespace {

// What a channel's average was made from.
struct AverageKey {
    // count starts at -1, which no sample count matches, so a channel's first update builds its
    // average.
    int window = -1, size = 0, scale = 0, averaging = -1, averages = 0;
    double sampleRate = 0;
    std::uint64_t fingerprint = 0;
    int count = -1;
    bool operator==(const AverageKey&) const = default;
    // The same spectrum shape and averaging, whatever the signal.
    bool SameShape(const AverageKey& o) const {
        // Leaves out the fingerprint and count, so an exponential average keeps accumulating
        // across new signals and restarts only when the shape or averaging changes.
        return std::tie(window, size, scale, averaging, averages, sampleRate) ==
               std::tie(o.window, o.size, o.scale, o.averaging, o.averages, o.sampleRate);
    }
};

struct ChannelMemory {
    AverageKey key;
    std::vector<double> power;
    int blocks = 0;
    std::vector<double> held;
    std::string heldFor;  // the shape and calibration the held levels belong to
    ChannelLevels levels;
    std::string levelsFor;  // the same, for the levels last worked out
};

struct AnalyserMemory {
    ChannelMemory channels[2];
    CalibrationFile calibration;
    AnalyserSpectra spectra;
    // Raised by ResetPeakHold for both channels, and lowered when that channel's held levels are
    // rebuilt.
    bool resetHeld[2] = {false, false};
};

// The samples of a channel's spectrum: the signal in the buffers, or while
// the live input runs its newest stretch: one transform's worth (each new one
// folded into an exponential average), or for a linear average the latest
// measureLength samples, as the meters measure.
std::vector<std::int16_t> LiveSamples(const AnalyserSettings& s, int channel) {
    // A linear average takes at least measureLength samples: with measureLength 48000 and size
    // 8192 it reads 48000. The other modes read just one transform's worth.
    const int length = s.averaging == 2 ? std::max(instrument.measureLength, s.size) : s.size;
    std::uint64_t end = 0;
    return NewestInput(channel, static_cast<std::size_t>(length), end);
}

void UpdateAverage(ChannelMemory& memory, const AnalyserSettings& s, int channel) {
    std::vector<std::int16_t> live;
    std::span<const std::int16_t> samples = BufferSamples(channel);
    if (LiveInputRuns()) {
        live = LiveSamples(s, channel);
        // live must outlive the span, which points into it for the rest of the function.
        samples = live;
    }
    AverageKey key{
        s.window,   s.size,       static_cast<int>(s.scale),  s.averaging,
        s.averages, s.sampleRate, SignalFingerprint(samples), static_cast<int>(samples.size())};
    // With the same settings, the same signal and the same length, the stored average stands as it
    // is.
    if (key == memory.key) return;
    const SpectrumShape shape = s.Shape();
    if (s.averaging == 1) {
        // Exponential: each segment of a signal not seen before is folded in.
        if (!key.SameShape(memory.key)) {
            memory.power.assign(static_cast<std::size_t>(shape.Lines()), 0.0);
            memory.blocks = 0;
        }
        ForEachSegmentPower(shape, samples, [&](std::span<const double> power) {
            const double weight = memory.blocks == 0 ? 1.0 : 1.0 / s.averages;
            for (std::size_t k = 0; k < power.size(); ++k)
                memory.power[k] += weight * (power[k] - memory.power[k]);
            ++memory.blocks;
        });
    } else {
        memory.power = AveragePower(shape, samples, s.averaging == 0);
        memory.blocks =
            s.averaging == 0 ? 1 : SegmentCount(static_cast<long long>(samples.size()), s.size);
    }
    memory.key = key;
}

}  // namespace

const AnalyserSpectra& UpdateAnalyserSpectra(DisplayMemory& displayMemory) {
    AnalyserMemory& memory = displayMemory.Of<AnalyserMemory>();
    AnalyserSpectra& spectra = memory.spectra;
    spectra.settings = CurrentAnalyserSettings();
    const AnalyserSettings& s = spectra.settings;
    const Calibration* calibration =
        memory.calibration.Get(s.calibrationFile, spectra.calibrationTrouble);

    const int view = instrument.channelView;
    // channelView 3 shows both channels, 2 shows channel 2, and any other value shows channel 1.
    std::vector<int> shown =
        view == 3 ? std::vector<int>{1, 2} : std::vector<int>{view == 2 ? 2 : 1};
    spectra.channels.clear();
    const SpectrumShape shape = s.Shape();
    // Everything the levels depend on besides the average itself. The readings count makes a
    // reread calibration file count as a change, even at the same path.
    const std::string heldFor = std::to_string(s.window) + "/" + std::to_string(s.size) + "/" +
                                std::to_string(static_cast<int>(s.scale)) + "/" +
                                std::to_string(s.sampleRate) + "/" + s.calibrationFile + "/" +
                                std::to_string(memory.calibration.readings()) + "/" +
                                std::to_string(s.calibrationOffset);
    // The channels' averages are their own: both cores take one each.
    AverageKey before[2] = {memory.channels[0].key, memory.channels[1].key};
    // Each iteration writes only the memory of its own channel, and shown never names a channel
    // twice, so the workers share no written state.
    ParallelFor(static_cast<int>(shown.size()), 1, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const int channel = shown[static_cast<std::size_t>(i)];
            UpdateAverage(memory.channels[channel - 1], s, channel);
        }
    });
    for (const int channel : shown) {
        ChannelMemory& m = memory.channels[channel - 1];
        const bool fresh = !(before[channel - 1] == m.key);

        // The levels of an average already shown are taken as they were.
        if (fresh || m.levelsFor != heldFor) {
            ChannelLevels& levels = m.levels;
            levels.channel = channel;
            levels.blocks = m.blocks;
            levels.levels.resize(m.power.size());
            for (std::size_t k = 0; k < m.power.size(); ++k) {
                double level = LevelOf(m.power[k], s.scale) + s.calibrationOffset;
                if (calibration != nullptr)
                    level -= calibration->ResponseAt(static_cast<double>(k) * shape.LineSpacing());
                levels.levels[k] = level;
            }
            levels.peak = FindSpectrumPeak(m.power, s.window, 1);
            // The peak's level uses its frequency between lines (line plus offset), not the line's
            // own frequency.
            const double peakFrequency =
                (levels.peak.line + levels.peak.offset) * shape.LineSpacing();
            levels.peakLevel =
                LevelOf(levels.peak.power, s.scale) + s.calibrationOffset -
                (calibration != nullptr ? calibration->ResponseAt(peakFrequency) : 0.0);
            m.levelsFor = heldFor;
        }
        // A copy, so the held curve is attached to the output without being stored in m.levels.
        ChannelLevels levels = m.levels;
        levels.held.clear();

        if (s.peakHold) {
            // The hold restarts from the current levels when the shape or calibration changed,
            // when a reset was asked for, or when the line count no longer matches.
            if (m.heldFor != heldFor || memory.resetHeld[channel - 1] ||
                m.held.size() != levels.levels.size()) {
                m.held = levels.levels;
                m.heldFor = heldFor;
                memory.resetHeld[channel - 1] = false;
            } else if (fresh) {
                for (std::size_t k = 0; k < m.held.size(); ++k)
                    m.held[k] = std::max(m.held[k], levels.levels[k]);
            }
            levels.held = m.held;
        }
        spectra.channels.push_back(std::move(levels));
    }
    return spectra;
}

void ResetPeakHold(DisplayMemory& displayMemory) {
    AnalyserMemory& memory = displayMemory.Of<AnalyserMemory>();
    // Both flags are raised even for a hidden channel, which then restarts its hold when it is
    // next shown.
    memory.resetHeld[0] = memory.resetHeld[1] = true;
}

std::string AnalyserDataText(const AnalyserSpectra& spectra) {
    const std::string unit = spectra.settings.UnitName();
    std::string text = "frequency_Hz";
    for (const ChannelLevels& c : spectra.channels)
        text += "\tch" + std::to_string(c.channel) + "_" + unit;
    for (const ChannelLevels& c : spectra.channels) {
        if (!c.held.empty()) text += "\tch" + std::to_string(c.channel) + "_peak_" + unit;
    }
    text += "\n";
    if (spectra.channels.empty()) return text;
    const double spacing = spectra.settings.Shape().LineSpacing();
    const std::size_t lines = spectra.channels.front().levels.size();
    char cell[64];
    // Reserves about 12 characters per cell: a frequency column, plus up to a level and a peak
    // column per channel.
    text.reserve(text.size() + lines * 12 * (1 + 2 * spectra.channels.size()));
    for (std::size_t k = 0; k < lines; ++k) {
        std::snprintf(cell, sizeof cell, "%.3f", static_cast<double>(k) * spacing);
        text += cell;
        for (const ChannelLevels& c : spectra.channels) {
            std::snprintf(cell, sizeof cell, "\t%.3f", c.levels[k]);
            text += cell;
        }
        for (const ChannelLevels& c : spectra.channels) {
            if (c.held.empty()) continue;
            std::snprintf(cell, sizeof cell, "\t%.3f", c.held[k]);
            text += cell;
        }
        text += "\n";
    }
    return text;
}

namespace {

class AnalyserTable : public DataTable {
  public:
    explicit AnalyserTable(const AnalyserSpectra& spectra) : spectra_(spectra) {}
    std::string Text() const override { return AnalyserDataText(spectra_); }

  private:
    // A copy, so the table stays readable after the view's memory updates.
    AnalyserSpectra spectra_;
};

}  // namespace

std::shared_ptr<const DataTable> AnalyserDataTable(const AnalyserSpectra& spectra) {
    return std::make_shared<AnalyserTable>(spectra);
}

}  // namespace kelvane
