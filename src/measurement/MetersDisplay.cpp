/*
 * Draws the Level Meters display and keeps its state between redraws. The shown channels' samples
 * go through LevelMeter, and the levels are drawn as RMS and peak bars, a peak-hold mark, a
 * latched clip light and a line of figures, with axes and a measurement table recorded on the
 * canvas. Per-channel memory, held in the plot's display memory, advances a clock only by the
 * seconds of new signal, so a repeated redraw of the same buffer neither ages nor moves the hold.
 * ResetMeters clears the clip lights and flags a reset that the next DrawLevelMeters consumes to
 * restart each hold.
 */
#include "measurement/MetersDisplay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/CommandIds.h"
#include "core/DisplayMemory.h"
#include "core/Numeric.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "measurement/InstrumentMeasurements.h"
#include "measurement/SignalFingerprint.h"

namespace kelvane {

namespace {

// Pixel columns of -60 and 0 dBFS; X maps levels linearly between them.
constexpr int kScaleLeft = 150, kScaleRight = 930;  // -60 .. 0 dBFS
constexpr double kFloor = -60;
// Measured in seconds of new signal on the channel's clock, not wall time.
constexpr double kHoldSeconds = 2;
// Columns of the clip light, which also serve as its click area.
constexpr int kClipLeft = 945, kClipRight = 1000;

// Packed colours (0x00BBGGRR).
constexpr std::int32_t kGreen = Green, kAmber = 0x00AAFF, kRed = 0x0000DC, kTrack = 0xEEEEEE;

// One channel's state across redraws, indexed by channel - 1.
struct ChannelMemory {
    // The fingerprint and sample count identify the buffer signal last seen; a count of -1 means
    // none has been seen yet.
    std::uint64_t fingerprint = 0;
    int count = -1;
    // The live input's sample counter at the last redraw.
    std::uint64_t liveEnd = 0;  // live input samples seen
    double time = 0;       // seconds of new signal seen
    // -1000 means no hold: it draws no mark and its figure reads "-".
    double held = -1000;   // the held peak, dBFS
    double heldAt = 0;     // when it was set
    bool clipped = false;  // latched until reset
    // Set by ResetMeters and cleared on the next redraw of the channel.
    bool reset = false;    // reset since the last redraw
};

// Slot 0 is CH1 and slot 1 is CH2.
struct MetersMemory {
    ChannelMemory channels[2];
};

// Clamps to -60..0 and maps linearly: -30 dBFS gives 540, -12 gives 774, and -1000 gives 150.
int X(double dbfs) {
    const double t = (std::clamp(dbfs, kFloor, 0.0) - kFloor) / -kFloor;
    return RoundToInt(kScaleLeft + t * (kScaleRight - kScaleLeft));
}

// A bar from the floor to `dbfs`: green below -12 dBFS, amber to -3, red above.
void Bar(PlotCanvas& canvas, int top, int height, double dbfs) {
    // The empty track is drawn across the whole scale first, then the zones are painted over it.
    DrawBox(canvas, kScaleLeft, top, kScaleRight - kScaleLeft + 1, height + 1, kTrack, Grey);
    const int end = X(dbfs);
    const struct {
        double from, to;
        std::int32_t color;
    } zones[] = {{kFloor, -12, kGreen}, {-12, -3, kAmber}, {-3, 0, kRed}};
    for (const auto& zone : zones) {
        // Each zone stops at the level. At -6 dBFS, end is 852: green fills 150..774, amber fills
        // 774..852, and red draws nothing because its start, 891, is past the end.
        const int from = X(zone.from), to = std::min(end, X(zone.to));
        if (to > from)
            DrawBox(canvas, from, top, to - from + 1, height + 1, zone.color, zone.color);
    }
}

// Seconds of signal not seen before: of the live input, what arrived since the
// last redraw; of the buffers, all `measured` samples when the signal differs
// from the last one seen; nothing for a signal already seen.
std::optional<double> NewSignalSeconds(ChannelMemory& c, int channel, std::size_t measured,
                                       double rate) {
    // With the live input running, new signal is counted from its sample counter rather than from
    // a fingerprint.
    if (LiveInputRuns()) {
        const std::uint64_t end = LiveInputEnd();
        // An unchanged counter means nothing new has arrived, so the clock stays where it is.
        if (end == c.liveEnd) return std::nullopt;
        // A counter below the last one is taken as a new capture, and all of its samples count as
        // new.
        const std::uint64_t arrived = end > c.liveEnd ? end - c.liveEnd : end;  // or a new capture
        c.liveEnd = end;
        return static_cast<double>(arrived) / rate;
    }
    const std::span<const std::int16_t> samples = BufferSamples(channel);
    const std::uint64_t fingerprint = SignalFingerprint(samples);
    // The same fingerprint and length means the buffer has been seen before, so it adds no time
    // and cannot set the hold.
    if (fingerprint == c.fingerprint && c.count == static_cast<int>(samples.size()))
        return std::nullopt;
    c.fingerprint = fingerprint;
    c.count = static_cast<int>(samples.size());
    // A new buffer counts all of its measured samples.
    return static_cast<double>(measured) / rate;
}

// An empty level reads "-".
std::string Level(const std::optional<double>& dbfs) {
    return dbfs ? Format("%.2f dBFS", *dbfs) : std::string("-");
}

}  // namespace

void DrawLevelMeters(Plot& plot) {
    PlotCanvas& canvas = plot.canvas;
    // The memory comes from the plot, so it outlives this call and carries the hold and clip state
    // between redraws.
    MetersMemory& memory = plot.memory.Of<MetersMemory>();
    const bool live = SignalIsLive();
    const int view = instrument.channelView;
    // channelView 3 shows both channels, 2 shows CH2, and any other value shows CH1.
    const std::vector<int> shown =
        view == 3 ? std::vector<int>{1, 2} : std::vector<int>{view == 2 ? 2 : 1};
    const double rate = CurrentMeasurementSettings().sampleRate;
    plot.axisStep = 1 / rate;

    DrawBox(canvas, 10, 10, 1000, 700, White, White);
    DrawLabel(canvas, 512, 14, Black, 1, "Level Meters");
    MeasurementReport report;
    report.sampleRate = rate;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int channel = shown[i];
        // report.frames is overwritten for each channel, so the subtitle gives the last shown
        // channel's count.
        const std::vector<double> x = MeasuredSamples(channel, live);
        report.frames = static_cast<long long>(x.size());
        LevelMeter meter;
        meter.Add(x);
        const ChannelMeasurement m = meter.Levels();
        // The report holds only levels: no distortion is measured here.
        report.channels.push_back(m);

        // A signal not seen before moves the meter's clock and may set the hold:
        // by the samples that arrived of the live input, else by its length.
        ChannelMemory& c = memory.channels[channel - 1];
        if (const std::optional<double> seconds = NewSignalSeconds(c, channel, x.size(), rate)) {
            c.time += *seconds;
            const double peak = m.peakDbfs.value_or(-1000);
            // A peak at or above the hold replaces it, as does any peak once the hold is over 2 s
            // old. With -6 held at 10 s, a -9 peak at 11.5 s leaves the hold, and at 12.5 s it
            // replaces it.
            if (peak >= c.held || c.time - c.heldAt > kHoldSeconds) {
                c.held = peak;
                c.heldAt = c.time;
            }
            // Once lit, the clip light stays lit until ResetMeters clears it.
            c.clipped = c.clipped || m.clipped > 0;
        } else if (c.reset) {  // the signal shown is no new clip; its peak starts the hold
            c.held = m.peakDbfs.value_or(-1000);
            c.heldAt = c.time;
        }
        c.reset = false;

        // Each channel's row sits 280 pixels below the one before.
        const int top = 80 + static_cast<int>(i) * 280;
        DrawSizedLabel(canvas, 30, top + 40, Black, 0, "CH" + std::to_string(channel), 22);
        for (const double mark : {-60.0, -50.0, -40.0, -30.0, -20.0, -12.0, -6.0, -3.0, 0.0}) {
            DrawLine(canvas, X(mark), top + 4, X(mark), top + 12, Black);
            DrawLabel(canvas, X(mark), top - 12, Black, 1, Format("%g", mark));
        }
        DrawLabel(canvas, kScaleLeft - 8, top + 28, Black, 2, "RMS");
        Bar(canvas, top + 20, 44, m.rmsDbfs.value_or(-1000));
        DrawLabel(canvas, kScaleLeft - 8, top + 76, Black, 2, "Peak");
        Bar(canvas, top + 70, 24, m.peakDbfs.value_or(-1000));
        // No hold mark is drawn at or below -60 dBFS, which includes the -1000 sentinel.
        if (c.held > kFloor) {
            const int hold = X(c.held);
            DrawBox(canvas, hold - 1, top + 16, 4, 84, Maroon, Maroon);
        }
        // The clip light's colour follows the latched flag, not this redraw's clip count.
        DrawBox(canvas, kClipLeft, top + 20, kClipRight - kClipLeft + 1, 75,
                c.clipped ? Red : Silver, Black);
        DrawLabel(canvas, (kClipLeft + kClipRight) / 2, top + 50, c.clipped ? White : Grey, 1,
                  "CLIP");
        // A click on the light issues the reset-meters command.
        canvas.hotspots.push_back({kClipLeft, top + 20, kClipRight, top + 95, CmdResetMeters});
        DrawLabel(canvas, kScaleLeft, top + 110, Black, 0,
                  "RMS " + Level(m.rmsDbfs) + "    Peak " + Level(m.peakDbfs) + "    Hold " +
                      (c.held > -1000 ? Format("%.2f dBFS", c.held) : std::string("-")) +
                      "    Crest " +
                      (m.crestDb ? Format("%.2f dB", *m.crestDb) : std::string("-")) + "    DC " +
                      Format("%.6f", m.dc) + "    Clipped " + std::to_string(m.clipped));

        // The axes cover both bars, so pointer readings give the level in dBFS.
        PlotAxes axes;
        axes.left = kScaleLeft;
        axes.right = kScaleRight;
        axes.top = top + 20;
        axes.bottom = top + 94;
        axes.xLeft = kFloor;
        axes.xRight = 0;
        axes.xName = "level";
        axes.xUnit = "dBFS";
        axes.yName = channel == 2 ? "CH2" : "CH1";
        RecordAxes(canvas, std::move(axes));
    }
    DrawLabel(
        canvas, 512, 32, Grey, 1,
        live ? Format("the latest %lld samples; peaks held 2 s, clip lights until clicked or reset",
                      report.frames)
             : Format("the whole signal, %lld samples; clip lights until clicked or reset",
                      report.frames));
    // The table gets the levels report; the second argument, true, is passed through as it stands.
    canvas.dataTable = std::make_shared<MeasurementDataTable>(std::move(report), true);
}

void ResetMeters(DisplayMemory& memory) {
    // Only the clip flag is cleared here; the hold restarts on the next redraw, which reads the
    // reset flag.
    for (ChannelMemory& c : memory.Of<MetersMemory>().channels) {
        c.clipped = false;
        c.reset = true;
    }
}

}  // namespace kelvane
