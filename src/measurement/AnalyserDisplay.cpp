/*
 * Draws the Spectrum Analyser into a Plot's canvas: title and summary, frame, level and frequency
 * grids, then the held peaks of every channel before any live trace, so the live ones lie on top,
 * and each channel's trace, peak marker and peak label. The pixel column of each spectral line is
 * kept in the plot's memory and worked out again only when the scale, the line spacing or the
 * number of lines changes. Last, the axes with every line's frequency and each channel's levels
 * are recorded on the canvas, and the canvas gets the data table.
 */
#include "measurement/AnalyserDisplay.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/Numeric.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "measurement/AnalyserAxes.h"
#include "measurement/AnalyserSpectra.h"

namespace kelvane {

namespace {

// The plot frame in canvas pixels: frequency runs from kLeft to kRight, level from topDb at kTop
// down to kBottom.
constexpr int kLeft = 90, kRight = 970, kTop = 60, kBottom = 620;

// Packed colours (0x00BBGGRR) of each channel's curve and of its held peaks.
constexpr std::int32_t kCurve[2] = {Red, Blue};
// Both colour tables are indexed by channel number minus 1, so only channels 1 and 2 have colours.
constexpr std::int32_t kHeld[2] = {0x9696FF, 0xFF9696};

// Marks a line off the frequency axis; DrawTrace skips such lines, so they neither start a column
// nor join the trace.
constexpr int kOffAxis = INT_MIN;

// The column of each line, kOffAxis for those beyond the frequency axis.
std::vector<int> LineColumns(const FrequencyScale& scale, double spacing, std::size_t lines) {
    std::vector<int> columns(lines, kOffAxis);
    for (std::size_t k = 0; k < lines; ++k) {
        const double f = static_cast<double>(k) * spacing;
        if (f >= scale.low && f <= scale.high) columns[k] = RoundToInt(scale.Position(f));
    }
    return columns;
}

// A spectrum as a trace: every line on the axis joined to the next; where
// several lines share a pixel column, the column shows their whole span, so
// no peak is lost to the screen's resolution.
void DrawTrace(PlotCanvas& canvas, const std::vector<int>& columns, const LevelRange& range,
               const std::vector<double>& levels, std::int32_t color) {
    // The column being gathered: its x, the row of its first line, its lowest and highest rows and
    // the row of its last line; previousColumn and previousLast are those of the column drawn
    // before it.
    int column = INT_MIN, first = 0, low = 0, high = 0, last = 0;
    int previousColumn = INT_MIN, previousLast = 0;
    // Draws the gathered column: a line from the previous column's last row to this column's first
    // row, then a stroke down the column over every row its lines reached.
    const auto flush = [&] {
        if (column == INT_MIN) return;
        if (previousColumn != INT_MIN)
            DrawLine(canvas, previousColumn, previousLast, column, first, color);
        DrawLine(canvas, column, low, column, high + 1, color);
        previousColumn = column;
        previousLast = last;
    };
    for (std::size_t k = 0; k < levels.size() && k < columns.size(); ++k) {
        const int x = columns[k];
        if (x == kOffAxis) continue;
        const int y = RoundToInt(range.Y(levels[k]));
        if (x != column) {
            flush();
            column = x;
            first = low = high = last = y;
            continue;
        }
        low = std::min(low, y);
        high = std::max(high, y);
        last = y;
    }
    // The last column is drawn only here, since the loop flushes a column when the next one
    // begins.
    flush();
}

// A small downward triangle whose tip is 3 pixels above the peak's point; a peak off the frequency
// axis gets none.
void MarkPeak(PlotCanvas& canvas, const FrequencyScale& scale, const LevelRange& range,
              double frequency, double level, std::int32_t color) {
    if (frequency < scale.low || frequency > scale.high) return;
    const int x = RoundToInt(scale.Position(frequency));
    const int y = RoundToInt(range.Y(level));
    DrawLine(canvas, x - 4, y - 11, x + 5, y - 11, color);
    DrawLine(canvas, x - 4, y - 11, x, y - 3, color);
    DrawLine(canvas, x + 4, y - 11, x, y - 3, color);
}

}  // namespace

void DrawAnalyser(Plot& plot) {
    PlotCanvas& canvas = plot.canvas;
    const AnalyserSpectra& spectra = UpdateAnalyserSpectra(plot.memory);
    const AnalyserSettings& s = spectra.settings;
    const SpectrumShape shape = s.Shape();
    plot.axisStep = shape.LineSpacing();

    DrawBox(canvas, 10, 10, 1000, 700, White, White);
    // At least one channel is required, since channels[0] is read unchecked; the single-channel
    // title and the summary's block count come from it.
    const bool both = spectra.channels.size() == 2;
    DrawLabel(canvas, 512, 14, Black, 1,
              both ? "Spectrum Analyser of Channels 1 and 2"
                   : "Spectrum Analyser of Channel " + std::to_string(spectra.channels[0].channel));
    DrawLabel(canvas, 512, 32, Grey, 1, AnalyserSummary(s, spectra.channels[0].blocks));

    DrawBox(canvas, kLeft, kTop, kRight - kLeft + 2, kBottom - kTop + 2, White, Black);
    const LevelRange range{s.topDb, s.rangeDb, kTop, kBottom};
    const FrequencyScale scale =
        AnalyserFrequencyScale(s.logFrequency, s.sampleRate, s.size, kLeft, kRight);
    DrawLevelGrid(canvas, range, kLeft, kRight, s.UnitText());
    DrawFrequencyGrid(canvas, scale, kTop, kBottom);

    // The lines' columns, worked out again only when the axis changes.
    struct Columns {
        double low = 0, high = 0, spacing = 0;
        bool log = false;
        std::vector<int> of;
    };
    Columns& kept = plot.memory.Of<Columns>();
    const std::size_t lines = spectra.channels[0].levels.size();
    // An exact comparison is enough: any change to the axis rebuilds the columns, and a needless
    // rebuild costs only time.
    if (kept.low != scale.low || kept.high != scale.high || kept.log != scale.log ||
        kept.spacing != shape.LineSpacing() || kept.of.size() != lines) {
        // The values follow the order Columns declares its fields in, spacing before log.
        kept = {scale.low, scale.high, shape.LineSpacing(), scale.log,
                LineColumns(scale, shape.LineSpacing(), lines)};
    }
    const std::vector<int>& columns = kept.of;
    for (const ChannelLevels& c : spectra.channels) {
        // Held peaks in the lighter colour, skipped when a channel has none.
        if (!c.held.empty()) DrawTrace(canvas, columns, range, c.held, kHeld[c.channel - 1]);
    }
    int row = 0;
    for (const ChannelLevels& c : spectra.channels) {
        const std::int32_t color = kCurve[c.channel - 1];
        DrawTrace(canvas, columns, range, c.levels, color);
        const double frequency = (c.peak.line + c.peak.offset) * shape.LineSpacing();
        const std::string name = "CH" + std::to_string(c.channel);
        // A power of zero or below reads as no signal and gets no marker; labels stack 18 pixels
        // apart per channel at the top right.
        if (c.peak.power > 0) {
            MarkPeak(canvas, scale, range, frequency, c.peakLevel, color);
            DrawLabel(canvas, kRight - 8, kTop + 6 + 18 * row, color, 2,
                      Format("%s peak: %.2f Hz, %.2f %s", name.c_str(), frequency, c.peakLevel,
                             s.UnitText()));
        } else {
            DrawLabel(canvas, kRight - 8, kTop + 6 + 18 * row, color, 2, name + ": no signal");
        }
        ++row;
    }
    // A calibration problem is shown as a notice instead of the label, so "calibrated with"
    // appears only when a file is set and no trouble was reported.
    if (!spectra.calibrationTrouble.empty()) {
        RecordNotice(canvas, "The calibration is not applied: " + spectra.calibrationTrouble);
    } else if (!s.calibrationFile.empty()) {
        DrawLabel(canvas, kLeft, kBottom + 40, Grey, 0, "calibrated with " + s.calibrationFile);
    }

    PlotAxes axes;
    axes.left = kLeft;
    axes.right = kRight;
    axes.top = kTop;
    axes.bottom = kBottom;
    axes.xLeft = scale.low;
    axes.xRight = scale.high;
    axes.xLog = scale.log;
    axes.yBottom = s.topDb - s.rangeDb;
    axes.yTop = s.topDb;
    axes.xName = "f";
    axes.xUnit = "Hz";
    axes.yName = "level";
    axes.yUnit = s.UnitText();
    // One frequency per line of channel 0, including lines off the axis, in step with each series'
    // levels.
    axes.markX.resize(lines);
    for (std::size_t k = 0; k < lines; ++k)
        axes.markX[k] = static_cast<double>(k) * shape.LineSpacing();
    for (const ChannelLevels& c : spectra.channels)
        axes.markSeries.push_back({"CH" + std::to_string(c.channel), c.levels});
    RecordAxes(canvas, std::move(axes));

    canvas.dataTable = AnalyserDataTable(spectra);
}

}  // namespace kelvane
