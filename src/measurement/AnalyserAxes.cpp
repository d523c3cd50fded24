/*
 * Maps frequencies and levels to pixel positions and draws the analyser's dotted grids with their
 * labels. FrequencyScale and LevelRange hold the two mappings, and AnalyserFrequencyScale builds
 * the frequency one from the settings. The two Draw functions walk decades, or round steps from
 * RoundStep, across a scale, place each line with Position or Y, and label it.
 */
#include "measurement/AnalyserAxes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Numeric.h"
#include "core/Primitives.h"

namespace kelvane {

// Worked: span 140 in 10 parts gives rough 14 and decade 10; 1×10 falls short, so the step is 2×10
// = 20, cutting 140 into 7 parts. A span that is zero, negative or NaN gives 1.
double RoundStep(double span, int parts) {
    if (!(span > 0)) return 1;
    const double rough = span / parts;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * decade >= rough) return m * decade;
    }
    return 10 * decade;
}

namespace {

void DottedVertical(PlotCanvas& canvas, int x, int top, int bottom, std::int32_t color) {
    DrawDottedLine(canvas, x, top + 1, x, bottom, color);
}

}  // namespace

// On a log scale a frequency of zero or below lands far beyond the low end (t = -1e9), not at the
// NaN or infinity the logarithm would give.
double FrequencyScale::Position(double frequency) const {
    double t;
    if (log) {
        t = frequency > 0 ? std::log(frequency / low) / std::log(high / low) : -1e9;
    } else {
        t = (frequency - low) / (high - low);
    }
    return from + t * (to - from);
}

// The inverse of Position: t is the fraction of the way from `from` to `to`.
double FrequencyScale::FrequencyAt(double position) const {
    const double t = (position - from) / (to - from);
    return log ? low * std::pow(high / low, t) : low + t * (high - low);
}

// Worked: rate 48000, size 4096, log: high 24000, low max(10, 11.72) = 11.72. A rate of zero or
// below counts as 1: on a log scale low 10 is then above high 0.5, so high becomes 100.
FrequencyScale AnalyserFrequencyScale(bool log, double sampleRate, int size, int from, int to) {
    const double rate = sampleRate > 0 ? sampleRate : 1;
    FrequencyScale scale;
    scale.high = rate / 2;
    scale.log = log;
    scale.low = log ? std::max(10.0, rate / size) : 0.0;
    if (!(scale.high > scale.low)) scale.high = scale.low * 10;  // a rate too low for decades
    scale.from = from;
    scale.to = to;
    return scale;
}

// Worked: 12500 gives "12.5k", 500 gives "500"; %g drops trailing zeros.
std::string FrequencyLabel(double frequency) {
    if (std::fabs(frequency) >= 1000) return Format("%gk", frequency / 1000);
    return Format("%g", frequency);
}

void DrawFrequencyGrid(PlotCanvas& canvas, const FrequencyScale& scale, int top, int bottom) {
    // The ends are labelled first; a tick label too near another is left out.
    std::vector<int> labelled = {scale.from, scale.to};
    DrawLabel(canvas, scale.from, bottom + 5, Black, 1, FrequencyLabel(scale.low));
    DrawLabel(canvas, scale.to, bottom + 5, Black, 1, FrequencyLabel(scale.high));
    // A line at or beyond either end is skipped, those ends being labelled already. A line inside
    // is always drawn; its label appears only if no earlier label lies within 40 pixels.
    const auto mark = [&](double f, bool label, std::int32_t color) {
        const int x = RoundToInt(scale.Position(f));
        if (x <= std::min(scale.from, scale.to) || x >= std::max(scale.from, scale.to)) return;
        DottedVertical(canvas, x, top, bottom, color);
        const bool crowded = std::any_of(labelled.begin(), labelled.end(),
                                         [x](int other) { return std::abs(other - x) < 40; });
        if (!label || crowded) return;
        DrawLabel(canvas, x, bottom + 5, Black, 1, FrequencyLabel(f));
        labelled.push_back(x);
    };
    if (scale.log) {
        // Starts at the decade at or below low, leaving multiples below low to mark's end check.
        // Worked: low 11.72 starts at 10: 10 is skipped, 20 to 90 are silver, 100 grey and
        // labelled.
        for (double decade = std::pow(10.0, std::floor(std::log10(scale.low)));
             decade <= scale.high; decade *= 10) {
            for (int m = 1; m <= 9; ++m)
                mark(m * decade, m == 1, m == 1 ? Grey : Silver);
        }
    } else {
        // The first line is one step up from the labelled left end, and the last stops short of
        // high.
        const double step = RoundStep(scale.high - scale.low, 10);
        for (double f = step; f < scale.high; f += step)
            mark(f, true, Grey);
    }
    DrawLabel(canvas, scale.to, bottom + 22, Black, 2, "Hz");
}

double LevelRange::Y(double level) const {
    // NaN and -inf (silence in dB) sit on the bottom row; other levels outside the range are held
    // to top or bottom. Worked: topDb 0, rangeDb 140, rows 60 to 620: -35 dB gives t 0.25 and row
    // 200.
    if (std::isnan(level) || level == -INFINITY) return bottom;
    const double t = (topDb - level) / rangeDb;
    return top + std::clamp(t, 0.0, 1.0) * (bottom - top);
}

void DrawLevelGrid(PlotCanvas& canvas, const LevelRange& range, int left, int right,
                   const std::string& unit) {
    const double step = RoundStep(range.rangeDb, 10);
    const double low = range.topDb - range.rangeDb;
    // Starts at the first multiple of the step at or above the bottom level; the 1e-9 keeps topDb
    // when summed steps overshoot it slightly. Worked: topDb 0, rangeDb 140: step 20, lines at
    // -140, -120 … 0, only 0 dB grey.
    for (double level = std::ceil(low / step) * step; level <= range.topDb + 1e-9; level += step) {
        const int y = RoundToInt(range.Y(level));
        DrawDottedLine(canvas, left + 1, y, right, y, level == 0 ? Grey : Silver);
        DrawLabel(canvas, left - 6, y - 7, Black, 2, Format("%g", level));
    }
    DrawLabel(canvas, left - 6, range.top - 26, Black, 2, unit);
}

}  // namespace kelvane
