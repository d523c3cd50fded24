/*
 * Draws the distortion analyser page for one channel: large readings, a bar chart of harmonics 2
 * to 10 in dBc, and the residual's spectrum on a log frequency axis. Measure caches the results in
 * the view's DisplayMemory, keyed on both channels' fingerprints, the sample count, live or stored
 * input, sample rate, fundamental, measureLength and the shown channel. Any change measures both
 * channels again but keeps the detail of the shown one only. DrawDistortionAnalyser draws from
 * that cache and attaches the report as the canvas's data table.
 */
#include "measurement/DistortionDisplay.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/DisplayMemory.h"
#include "core/Numeric.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "measurement/AnalyserAxes.h"
#include "measurement/InstrumentMeasurements.h"
#include "measurement/PowerSpectrum.h"
#include "measurement/SignalFingerprint.h"

namespace kelvane {

namespace {

// The harmonics' chart and the residual's spectrum.
constexpr int kChartLeft = 600, kChartRight = 980, kChartTop = 70, kChartBottom = 320;
// The bottom of the harmonics chart, 160 dB below the fundamental.
constexpr double kChartFloor = -160;
constexpr int kLeft = 90, kRight = 970, kTop = 400, kBottom = 640;

// What was measured of a signal, kept while it stays the same.
struct DistortionMemory {
    std::uint64_t fingerprints[2] = {0, 0};
    int count = -1, length = -1;
    double rate = 0, fundamental = -1;
    bool live = false;
    MeasurementReport report;
    DistortionDetail detail;  // of the channel shown
    int detailChannel = 0;
};

const DistortionMemory& Measure(DisplayMemory& displayMemory, int channel) {
    DistortionMemory& memory = displayMemory.Of<DistortionMemory>();
    const bool live = SignalIsLive();
    // Held to 0..ChannelCapacity, so the fingerprinted spans stay within each channel's buffer.
    const int count = std::clamp(instrument.sampleCount, 0, ChannelCapacity);
    const MeasurementSettings settings = CurrentMeasurementSettings();
    const std::uint64_t fingerprints[2] = {
        SignalFingerprint({instrument.ch1Samples, static_cast<std::size_t>(count)}),
        SignalFingerprint({instrument.ch2Samples, static_cast<std::size_t>(count)})};
    // Changing the shown channel also measures again, since only that channel's detail is kept.
    const bool same = fingerprints[0] == memory.fingerprints[0] &&
                      fingerprints[1] == memory.fingerprints[1] && count == memory.count &&
                      live == memory.live && settings.sampleRate == memory.rate &&
                      settings.fundamental == memory.fundamental &&
                      instrument.measureLength == memory.length && channel == memory.detailChannel;
    if (same) return memory;
    memory.report = MeasurementReport();
    memory.report.sampleRate = settings.sampleRate;
    for (const int c : {1, 2}) {
        const std::vector<double> x = MeasuredSamples(c, live);
        // Set for each channel in turn, so the report keeps channel 2's length.
        memory.report.frames = static_cast<long long>(x.size());
        LevelMeter meter;
        meter.Add(x);
        ChannelMeasurement m = meter.Levels();
        // Silent channels skip the distortion measurement. When the shown one is silent, its
        // detail is cleared so no earlier residual is drawn.
        if (!m.silent) MeasureDistortion(x, settings, m, c == channel ? &memory.detail : nullptr);
        if (c == channel && m.silent) memory.detail = DistortionDetail();
        memory.report.channels.push_back(std::move(m));
    }
    memory.fingerprints[0] = fingerprints[0];
    memory.fingerprints[1] = fingerprints[1];
    memory.count = count;
    memory.live = live;
    memory.rate = settings.sampleRate;
    memory.fundamental = settings.fundamental;
    memory.length = instrument.measureLength;
    memory.detailChannel = channel;
    return memory;
}

// A value with `decimals` decimals and its unit, or "-".
std::string Number(const std::optional<double>& value, int decimals, const char* unit) {
    // For example, 997.5 with 4 decimals and " Hz" gives "997.5000 Hz"; no value gives "-".
    return value ? Format("%.*f", decimals, *value) + unit : std::string("-");
}

void DrawReadings(PlotCanvas& canvas, const ChannelMeasurement& m) {
    constexpr int kBig = 26, kLine = 44;
    // Rows are 44 px apart, starting at 60, and the name sits 10 px lower to line up with the
    // larger value text. Six rows end at 324, where the RMS line goes, with any reason 20 px below
    // it.
    int y = 60;
    const auto row = [&](const std::string& name, const std::string& value) {
        DrawLabel(canvas, 30, y + 10, Grey, 0, name);
        DrawSizedLabel(canvas, 130, y, Black, 0, value, kBig);
        y += kLine;
    };
    row("Frequency", Number(m.frequencyHz, 4, " Hz"));
    row("Level", Number(m.fundamentalDbfs, 3, " dBFS"));
    row("THD", Number(m.thdPercent, 5, " %") + "   " + Number(m.thdDb, 2, " dB"));
    row("THD+N", Number(m.thdnPercent, 5, " %") + "   " + Number(m.thdnDb, 2, " dB"));
    row("SNR", Number(m.snrDb, 2, " dB") + "   SINAD " + Number(m.sinadDb, 2, " dB"));
    row("ENOB", Number(m.enob, 2, " bits"));
    DrawLabel(canvas, 30, y, Black, 0,
              "RMS " + Number(m.rmsDbfs, 3, " dBFS") + "   Peak " + Number(m.peakDbfs, 3, " dBFS") +
                  "   Clipped " + std::to_string(m.clipped));
    if (!m.reason.empty()) DrawLabel(canvas, 30, y + 20, Red, 0, m.reason);
}

void DrawHarmonics(PlotCanvas& canvas, const ChannelMeasurement& m) {
    DrawLabel(canvas, (kChartLeft + kChartRight) / 2, kChartTop - 22, Black, 1, "Harmonics (dBc)");
    DrawBox(canvas, kChartLeft, kChartTop, kChartRight - kChartLeft + 2,
            kChartBottom - kChartTop + 2, White, Black);
    const LevelRange range{0, -kChartFloor, kChartTop, kChartBottom};
    DrawLevelGrid(canvas, range, kChartLeft, kChartRight, "dBc");
    // 380 px over nine harmonics gives 42 px each: H2 starts at 600 and H10 at 936.
    const int slot = (kChartRight - kChartLeft) / 9;
    PlotAxes axes;
    for (int h = 2; h <= 10; ++h) {
        const int x = kChartLeft + slot * (h - 2);
        DrawLabel(canvas, x + slot / 2, kChartBottom + 5, Black, 1, "H" + std::to_string(h));
        // Index 0 holds H2.
        const std::optional<double> level = m.harmonicsDbc[static_cast<std::size_t>(h - 2)];
        axes.markX.push_back(h);
        // A missing harmonic still adds a NaN mark, so markX and markValue stay paired.
        axes.markValue.push_back(level.value_or(NAN));
        if (!level) continue;
        const int top = RoundToInt(range.Y(*level));
        // Each bar starts 6 px into its slot and is the slot less 11 px wide (31 px here), which
        // leaves a gap between bars.
        DrawBox(canvas, x + 6, top, slot - 11, kChartBottom - top + 1, Green, Green);
        DrawLabel(canvas, x + slot / 2, top - 16, Black, 1,
                  Format("%.*f", *level > -100 ? 1 : 0, *level));
    }
    axes.left = kChartLeft;
    axes.right = kChartRight;
    axes.top = kChartTop;
    axes.bottom = kChartBottom;
    // 1.5 to 10.5 spans nine units across nine slots, so each harmonic's number falls at the
    // centre of its bar.
    axes.xLeft = 1.5;
    axes.xRight = 10.5;
    axes.yBottom = kChartFloor;
    axes.yTop = 0;
    axes.xName = "harmonic";
    axes.yName = "level";
    axes.yUnit = "dBc";
    RecordAxes(canvas, std::move(axes));
}

void DrawResidual(PlotCanvas& canvas, const DistortionDetail& detail, double rate) {
    DrawLabel(canvas, (kLeft + kRight) / 2, kTop - 36, Black, 1,
              "Residual: the signal less its DC and fundamental");
    DrawBox(canvas, kLeft, kTop, kRight - kLeft + 2, kBottom - kTop + 2, White, Black);
    const LevelRange range{0, 180, kTop, kBottom};
    DrawLevelGrid(canvas, range, kLeft, kRight, "dBFS");
    const std::size_t lines = detail.residualPower.size();
    // 2*(lines-1) turns a count of lines back into a transform size: 4097 lines give 8192, and no
    // lines give 2.
    const FrequencyScale scale = AnalyserFrequencyScale(
        true, rate, static_cast<int>(std::max<std::size_t>(2 * (lines ? lines - 1 : 1), 2)), kLeft,
        kRight);
    DrawFrequencyGrid(canvas, scale, kTop, kBottom);
    PlotAxes axes;
    int previousX = INT_MIN, previousY = 0;
    for (std::size_t k = 1; k < lines; ++k) {
        const double f = static_cast<double>(k) * detail.spacing;
        if (f < scale.low || f > scale.high) continue;
        const double level = LevelOf(detail.residualPower[k], LevelScale::Spectrum);
        const int x = RoundToInt(scale.Position(f)), y = RoundToInt(range.Y(level));
        // Within one pixel column, a point is drawn only when it is higher than the last one
        // drawn, so the curve traces each column's highest level. Every point still becomes a
        // mark.
        if (previousX != INT_MIN && (x != previousX || y < previousY))
            DrawLine(canvas, previousX, previousY, x, y, Red);
        if (x != previousX || y < previousY) {
            previousX = x;
            previousY = y;
        }
        axes.markX.push_back(f);
        axes.markValue.push_back(level);
    }
    axes.left = kLeft;
    axes.right = kRight;
    axes.top = kTop;
    axes.bottom = kBottom;
    axes.xLeft = scale.low;
    axes.xRight = scale.high;
    axes.xLog = true;
    axes.yBottom = -180;
    axes.yTop = 0;
    axes.xName = "f";
    axes.xUnit = "Hz";
    axes.yName = "level";
    axes.yUnit = "dBFS";
    RecordAxes(canvas, std::move(axes));
}

}  // namespace

void DrawDistortionAnalyser(Plot& plot) {
    PlotCanvas& canvas = plot.canvas;
    // channelView 2 picks channel 2; any other value shows channel 1.
    const int channel = instrument.channelView == 2 ? 2 : 1;
    const DistortionMemory& memory = Measure(plot.memory, channel);
    // Measure fills one entry per channel, so the index is in range for either channel.
    const ChannelMeasurement& m = memory.report.channels[static_cast<std::size_t>(channel - 1)];
    // plot.axisStep takes the residual's line spacing.
    plot.axisStep = memory.detail.spacing;

    DrawBox(canvas, 10, 10, 1000, 700, White, White);
    DrawLabel(canvas, 300, 14, Black, 1,
              "Distortion Analyser of Channel " + std::to_string(channel));
    DrawLabel(canvas, 300, 32, Grey, 1,
              Format("%s, %lld samples at %g Hz", memory.live ? "the latest" : "the whole signal",
                     memory.report.frames, memory.report.sampleRate));
    DrawReadings(canvas, m);
    DrawHarmonics(canvas, m);
    DrawResidual(canvas, memory.detail, memory.report.sampleRate);
    canvas.dataTable = std::make_shared<MeasurementDataTable>(memory.report, false);
}

}  // namespace kelvane
