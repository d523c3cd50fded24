#include "measurement/SpectrogramDisplay.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

#include "core/Numeric.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "measurement/AnalyserSettings.h"
#include "measurement/Calibration.h"
#include "measurement/InstrumentMeasurements.h"
#include "measurement/SignalFingerprint.h"
#include "measurement/SpectrogramImage.h"
#include "sources/LiveRing.h"

namespace kelvane {

namespace {

constexpr int kLeft = 90, kRight = 900, kTop = 60, kBottom = 620;
constexpr int kBarLeft = 930;
constexpr std::size_t kHistoryColumns = kRight - kLeft + 1;  // one pixel each while scrolling

// One time slice: its levels, the share of the signal's time it stands for,
// and the time of its segment's centre from the start of its signal.
struct Slice {
    LevelColumn levels;
    double seconds = 0;
    double centre = 0;
};

// What a channel's slices were made from.
struct SliceKey {
    int window = -1, size = 0, scale = 0;
    double sampleRate = 0, offset = 0;
    std::string calibration;
    bool operator==(const SliceKey&) const = default;
};

struct ChannelSlices {
    SliceKey key;
    std::uint64_t fingerprint = 0;
    int count = -1;
    std::uint64_t liveNext = 0;  // where the next slice of the live input starts
    std::vector<Slice> signal;  // the slices of the signal in the buffer
    std::deque<Slice> history;  // what scrolled by while an activity ran
    SpectrogramPainting painting;  // the last picture of them, moved on as they scroll
};

struct SpectrogramMemory {
    ChannelSlices channels[2];
    CalibrationFile calibration;
};

std::vector<Slice> SlicesOf(std::span<const std::int16_t> samples, const AnalyserSettings& s,
                            const Calibration* calibration) {
    const SpectrumShape shape = s.Shape();
    std::vector<double> response(static_cast<std::size_t>(shape.Lines()), 0.0);
    if (calibration != nullptr) {
        for (std::size_t k = 0; k < response.size(); ++k)
            response[k] = calibration->ResponseAt(static_cast<double>(k) * shape.LineSpacing());
    }
    std::vector<Slice> slices;
    // The slices share the signal's time evenly.
    const int segments = SegmentCount(static_cast<long long>(samples.size()), s.size);
    const double seconds = static_cast<double>(samples.size()) / s.sampleRate / segments;
    ForEachSegmentPower(shape, samples, [&](std::span<const double> power) {
        auto levels = std::make_shared<std::vector<float>>(power.size());
        for (std::size_t k = 0; k < power.size(); ++k) {
            (*levels)[k] =
                static_cast<float>(LevelOf(power[k], s.scale) + s.calibrationOffset - response[k]);
        }
        const double centre =
            (static_cast<double>(slices.size()) * s.size / 2 + s.size / 2.0) / s.sampleRate;
        slices.push_back({std::move(levels), seconds, centre});
    });
    return slices;
}

// While the live input runs, every half transform of new input adds a slice
// at the right (at most a picture's width at once, from what the ring holds).
void AddLiveSlices(ChannelSlices& c, const AnalyserSettings& s, const Calibration* calibration,
                   int channel) {
    const auto size = static_cast<std::uint64_t>(s.size), hop = size / 2;
    const std::uint64_t end = LiveInputEnd();
    if (end < c.liveNext) c.liveNext = 0;  // a new capture
    const std::uint64_t held = std::min<std::uint64_t>(end, LiveRing::kCapacity);
    c.liveNext = std::max(c.liveNext, end - held);
    if (end < c.liveNext + size) return;
    const std::uint64_t ready = (end - c.liveNext - size) / hop + 1;
    const std::uint64_t taken = std::min<std::uint64_t>(ready, kHistoryColumns);
    const std::uint64_t start = c.liveNext + (ready - taken) * hop;
    std::uint64_t newestEnd = 0;
    const std::vector<std::int16_t> newest =
        NewestInput(channel, static_cast<std::size_t>(end - start), newestEnd);
    const auto length = static_cast<std::size_t>(size + (taken - 1) * hop);
    if (newestEnd != end || newest.size() < length) return;  // the ring moved on meanwhile
    for (Slice& slice : SlicesOf(std::span(newest).first(length), s, calibration)) {
        slice.seconds = static_cast<double>(hop) / s.sampleRate;
        c.history.push_back(std::move(slice));
    }
    while (c.history.size() > kHistoryColumns)
        c.history.pop_front();
    c.liveNext = start + taken * hop;
    c.count = -1;  // the buffers' signal is new to the display once recording ends
}

// Brings a channel's slices up to date; a new signal while scrolling adds
// its slices to the history.
void Update(ChannelSlices& c, const AnalyserSettings& s, const Calibration* calibration,
            int channel) {
    const std::span<const std::int16_t> samples = BufferSamples(channel);
    const int count = static_cast<int>(samples.size());
    const SliceKey key{s.window,
                       s.size,
                       static_cast<int>(s.scale),
                       s.sampleRate,
                       s.calibrationOffset,
                       calibration != nullptr ? s.calibrationFile : std::string()};
    if (!(key == c.key)) {
        c = ChannelSlices();
        c.key = key;
    }
    if (LiveInputRuns()) {
        AddLiveSlices(c, s, calibration, channel);
        return;
    }
    const std::uint64_t fingerprint = SignalFingerprint(samples);
    if (fingerprint == c.fingerprint && count == c.count) return;
    c.fingerprint = fingerprint;
    c.count = count;
    c.signal = SlicesOf(samples, s, calibration);
    if (!SignalIsLive()) return;
    for (const Slice& slice : c.signal)
        c.history.push_back(slice);
    while (c.history.size() > kHistoryColumns)
        c.history.pop_front();
}

class SpectrogramTable : public DataTable {
  public:
    SpectrogramTable(std::vector<Slice> slices, double lineSpacing, std::string unit, int channel,
                     bool scrolled)
        : slices_(std::move(slices)),
          lineSpacing_(lineSpacing),
          unit_(std::move(unit)),
          channel_(channel),
          scrolled_(scrolled) {}

    // A header naming each slice by its level unit and time in seconds (its
    // segment's centre from the signal's start; scrolled slices by their age,
    // up to now: "ch1_dBFS_at_0.1858s"), then a row per line: its frequency
    // and its level in each slice.
    std::string Text() const override {
        std::string text = "frequency_Hz";
        double age = 0;
        for (const Slice& slice : slices_)
            age -= slice.seconds;
        for (const Slice& slice : slices_) {
            text += Format("\tch%d_%s_at_%.4fs", channel_, unit_.c_str(),
                           scrolled_ ? age : slice.centre);
            age += slice.seconds;
        }
        text += "\n";
        if (slices_.empty()) return text;
        const std::size_t lines = slices_.front().levels->size();
        for (std::size_t k = 0; k < lines; ++k) {
            text += Format("%.3f", static_cast<double>(k) * lineSpacing_);
            for (const Slice& slice : slices_)
                text += Format("\t%.3f", static_cast<double>((*slice.levels)[k]));
            text += "\n";
        }
        return text;
    }

  private:
    std::vector<Slice> slices_;
    double lineSpacing_;
    std::string unit_;
    int channel_;
    bool scrolled_;
};

}  // namespace

void DrawSpectrogram(Plot& plot) {
    PlotCanvas& canvas = plot.canvas;
    SpectrogramMemory& memory = plot.memory.Of<SpectrogramMemory>();
    const AnalyserSettings s = CurrentAnalyserSettings();
    std::string trouble;
    const Calibration* calibration = memory.calibration.Get(s.calibrationFile, trouble);
    const int view = instrument.channelView;
    const std::vector<int> shown =
        view == 3 ? std::vector<int>{1, 2} : std::vector<int>{view == 2 ? 2 : 1};
    const bool scrolling = SignalIsLive();
    const SpectrumShape shape = s.Shape();
    plot.axisStep = shape.LineSpacing();

    DrawBox(canvas, 10, 10, 1000, 700, White, White);
    DrawLabel(canvas, 512, 14, Black, 1,
              shown.size() == 2 ? "Spectrogram of Channels 1 and 2"
                                : "Spectrogram of Channel " + std::to_string(shown[0]));
    DrawLabel(canvas, 512, 32, Grey, 1, SpectrogramSummary(s) + (scrolling ? ", scrolling" : ""));
    if (!trouble.empty()) RecordNotice(canvas, "The calibration is not applied: " + trouble);

    const int panels = static_cast<int>(shown.size());
    const int gap = 20;
    const int panelHeight = (kBottom - kTop + 1 - gap * (panels - 1)) / panels;
    for (int p = 0; p < panels; ++p) {
        const int channel = shown[static_cast<std::size_t>(p)];
        ChannelSlices& c = memory.channels[channel - 1];
        Update(c, s, calibration, channel);
        std::vector<Slice> slices =
            scrolling ? std::vector<Slice>(c.history.begin(), c.history.end()) : c.signal;
        double seconds = 0;
        for (const Slice& slice : slices)
            seconds += slice.seconds;

        SpectrogramArea area;
        area.left = kLeft;
        area.top = kTop + p * (panelHeight + gap);
        area.width = kRight - kLeft + 1;
        area.height = panelHeight;
        const int bottom = area.top + area.height - 1;
        area.scale = AnalyserFrequencyScale(s.logFrequency, s.sampleRate, s.size, bottom, area.top);
        area.lineSpacing = shape.LineSpacing();
        area.bottomDb = s.topDb - s.rangeDb;
        area.topDb = s.topDb;

        std::vector<LevelColumn> columns;
        for (const Slice& slice : slices)
            columns.push_back(slice.levels);
        std::vector<std::pair<int, int>> spans;
        if (scrolling) {
            // One pixel a slice, the newest at the right edge.
            spans.assign(static_cast<std::size_t>(area.width), {0, 0});
            const int start = area.width - static_cast<int>(columns.size());
            for (int i = 0; i < static_cast<int>(columns.size()); ++i)
                spans[static_cast<std::size_t>(start + i)] = {i, i + 1};
        } else {
            spans = StretchedColumns(static_cast<int>(columns.size()), area.width);
        }
        PlotAxes axes;
        axes.cells = PaintSpectrogram(canvas, area, columns, spans, &c.painting);
        DrawLine(canvas, kLeft - 1, area.top - 1, kRight + 1, area.top - 1, Black);
        DrawLine(canvas, kLeft - 1, bottom + 1, kRight + 1, bottom + 1, Black);
        DrawLine(canvas, kLeft - 1, area.top - 1, kLeft - 1, bottom + 2, Black);
        DrawLine(canvas, kRight + 1, area.top - 1, kRight + 1, bottom + 2, Black);

        // Frequencies up the left side.
        const auto tick = [&](double f) {
            const int y = RoundToInt(area.scale.Position(f));
            if (y < area.top || y > bottom) return;
            DrawLine(canvas, kLeft - 5, y, kLeft - 1, y, Black);
            DrawLabel(canvas, kLeft - 8, y - 7, Black, 2, FrequencyLabel(f));
        };
        if (area.scale.log) {
            for (double decade = 10; decade <= area.scale.high; decade *= 10)
                tick(decade);
        } else {
            const double step = RoundStep(area.scale.high, panels == 2 ? 5 : 10);
            for (double f = 0; f <= area.scale.high; f += step)
                tick(f);
        }
        DrawLabel(canvas, kLeft + 4, area.top + 2, White, 0, "CH" + std::to_string(channel));

        axes.left = kLeft;
        axes.right = kRight;
        axes.top = area.top;
        axes.bottom = bottom;
        // Scrolling, a pixel is a slice's time on average, now at the right edge.
        const double slicesShown = static_cast<double>(std::max<std::size_t>(slices.size(), 1));
        axes.xLeft = scrolling ? -area.width / slicesShown * seconds : 0.0;
        axes.xRight = scrolling ? 0.0 : seconds;
        axes.yBottom = area.scale.low;
        axes.yTop = area.scale.high;
        axes.yLog = area.scale.log;
        axes.xName = "t";
        axes.xUnit = "s";
        axes.yName = "f";
        axes.yUnit = "Hz";
        axes.cellName = "level";
        axes.cellUnit = s.UnitText();
        RecordAxes(canvas, std::move(axes));
        if (p == 0) {
            canvas.dataTable = std::make_shared<SpectrogramTable>(
                std::move(slices), shape.LineSpacing(), s.UnitName(), channel, scrolling);
        }
    }
    // Time along the bottom: the whole signal, or the history up to now.
    const double shownSeconds =
        canvas.axes.empty() ? 0 : canvas.axes.back().xRight - canvas.axes.back().xLeft;
    const double start = canvas.axes.empty() ? 0 : canvas.axes.back().xLeft;
    for (int i = 0; i <= 5; ++i) {
        const int x = kLeft + (kRight - kLeft) * i / 5;
        DrawLine(canvas, x, kBottom + 2, x, kBottom + 6, Black);
        DrawLabel(canvas, x, kBottom + 8, Black, 1, Format("%.4g", start + shownSeconds * i / 5));
    }
    DrawLabel(canvas, kRight, kBottom + 26, Black, 2, "s");
    DrawColourBar(canvas, kBarLeft, kTop, kBottom, s.topDb - s.rangeDb, s.topDb, s.UnitText());
}

}  // namespace kelvane
