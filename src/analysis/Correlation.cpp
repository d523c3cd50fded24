/*
 * Draws the correlation displays and the channel orbit. Each display gathers channel windows, then
 * Correlate turns 1210 samples per channel into 605 normalised lag coefficients. ParallelFor
 * spreads groups of lags across threads while the calling thread draws boxes, grids, labels and
 * waveforms. The coefficient curve and the copy-table exports come after the sums finish.
 * DrawOrbit needs no correlation: it plots channel 1 against channel 2.
 */
#include "analysis/Correlation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Parallel.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "core/WaveCurve.h"

namespace kelvane {

namespace {

constexpr int kWindow = 1300;
constexpr int kPairs = 1210;
// Half the pairs, so 605 coefficients; the curve shows lags 0..600 and the export lags 1..512.
constexpr int kLags = kPairs / 2;

// Correlation curve of lags 0..600 around y0, `height` pixels for 1. Values
// are clipped to [-1, 1]; an undefined value (an all-zero window) lies on -1.
void DrawCorrelationCurve(Plot& plot, const double* r, int y0, double height) {
    auto y = [&](double v) {
        if (std::isnan(v) || v < -1) v = -1;
        if (v > 1) v = 1;
        // Screen y grows downward: with y0 = 420 and height 100, v = 1 maps to 320, v = 0.5 to 370
        // and v = -1 to 520.
        return TruncToInt(y0 - v * height);
    };
    int ys[601];
    for (int i = 0; i <= 600; ++i)
        ys[i] = y(r[i]);
    DrawPolyline(plot.canvas, 120, ys, Red);
    RecordTimeAxes(plot, 600, TruncToInt(y0 - height), TruncToInt(y0 + height), "r", -1.0, 1.0);
}

// A local in each display, shared by the drawing done meanwhile and by the curve drawn afterwards.
// Of each 1300-sample window, 1210 samples feed Correlate.
struct Correlation {
    std::int16_t first[kWindow];
    std::int16_t second[kWindow];
    double r[kLags];
};

// Gathers the two channels' windows, then correlates them while this thread
// does `meanwhile` (drawing what does not need the coefficients).
void Compute(Correlation& c, int firstChannel, int secondChannel,
             const std::function<void()>& meanwhile) {
    // Both windows are filled before Correlate starts, so `meanwhile` can draw c.first while the
    // sums run.
    GatherChannel(firstChannel, kWindow, c.first);
    GatherChannel(secondChannel, kWindow, c.second);
    double x[kPairs], y[kPairs];
    for (int i = 0; i < kPairs; ++i) {
        x[i] = c.first[i];
        y[i] = c.second[i];
    }
    Correlate(x, y, c.r, meanwhile);
}

// An undefined coefficient is exported as 0 so a spreadsheet reads a number.
void ExportCorrelation(Plot& plot, int column, const double* r) {
    double* out = plot.curves.copyTable[column];
    // Row 0 carries the time step and rows 1..512 are lags 1..512, so lag 0 is not exported.
    out[0] = plot.axisStep;
    for (int i = 1; i <= 512; ++i)
        out[i] = std::isfinite(r[i]) ? r[i] : 0.0;
}

void CorrelationLabels(PlotCanvas& canvas, int zeroY, int oneY, int minusOneY) {
    DrawLabel(canvas, 110, zeroY, Black, 2, "0");
    DrawLabel(canvas, 110, oneY, Black, 2, "1");
    DrawLabel(canvas, 110, minusOneY, Black, 2, "-1");
}

void DrawAutocorrelation(Plot& plot, int channel) {
    Correlation c;
    Compute(c, channel, channel, [&] {
        DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
        DrawLabel(plot.canvas, 400, 20, Black, 1,
                  channel == 2 ? "WaveForm of Channel 2" : "WaveForm of Channel 1");
        DrawLabel(plot.canvas, 400, 290, Black, 1, "Cross Correlation Coff.");
        DrawGrid(plot.canvas, 120, 250, 10, 60, 4, 50, Black, White);
        DrawGrid(plot.canvas, 120, 520, 10, 60, 4, 50, Black, White);
        DrawLevelLabels(plot.canvas, 140, 50, 235);
        CorrelationLabels(plot.canvas, 410, 320, 505);
        // axisStep is set here inside meanwhile, and ExportSamples below reads it, so the exports
        // must stay after Compute returns.
        plot.axisStep = TimeStep();
        DrawTimeLabels(plot, 255, 720, 600);
        DrawTimeLabels(plot, 525, 720, 600);
        DrawWaveCurve(plot, c.first, 600, 150, 100.0, CurveScaling::ProductFirst);
    });
    // Drawn only after Compute returns, since it needs every coefficient.
    DrawCorrelationCurve(plot, c.r, 420, 100.0);
    plot.curves.copyColumnCount = 2;
    ExportSamples(plot, 1, plot.axisStep, c.first);
    ExportCorrelation(plot, 2, c.r);
}

}  // namespace

namespace {

// Products per lag: each coefficient sums 512 products.
constexpr std::size_t kTerms = 512;
// Lags summed side by side. Each lag keeps its own sum in the order of the
// one-lag-at-a-time loop, so the numbers are the same to the bit; side by
// side the independent sums fill the processor's pipelines.
constexpr std::size_t kLanes = 8;

template <std::size_t Lanes>
void LagSums(const double* x, const double* y, std::size_t lag, double* result) {
    double sum[Lanes] = {};
    for (std::size_t j = 0; j < kTerms; ++j) {
        const double xj = x[j];
        for (std::size_t l = 0; l < Lanes; ++l)
            sum[l] += xj * y[lag + l + j];
    }
    for (std::size_t l = 0; l < Lanes; ++l)
        result[lag + l] = sum[l];
}

}  // namespace

void Correlate(std::span<const double> x, std::span<const double> y, std::span<double> result,
               const std::function<void()>& meanwhile) {
    const std::size_t n = std::min(x.size(), y.size());
    // For the 1210-sample windows, n = 1210 and lags = min(605, 605) = 605.
    const std::size_t lags = std::min(n / 2, result.size());
    // Samples past either end count as 0, as zeros written after them.
    std::vector<double> xs(kTerms, 0.0), ys(lags + kTerms + kLanes, 0.0);
    std::copy_n(x.begin(), std::min(x.size(), kTerms), xs.begin());
    std::copy_n(y.begin(), std::min(y.size(), ys.size()), ys.begin());
    // Both cores take groups of lags; a lag's sum is its own, so the split
    // changes no bit.
    ParallelFor(
        static_cast<int>(lags), kLanes,
        [&](int begin, int end) {
            auto i = static_cast<std::size_t>(begin);
            const auto last = static_cast<std::size_t>(end);
            // Full groups of eight lags come first, then any remainder one lag at a time: a range
            // of 13 lags gives one group and five single lags.
            for (; i + kLanes <= last; i += kLanes)
                LagSums<kLanes>(xs.data(), ys.data(), i, result.data());
            for (; i < last; ++i)
                LagSums<1>(xs.data(), ys.data(), i, result.data());
        },
        meanwhile);
    // The norm uses the energy of the first `lags` samples of each input (605 here). If either
    // energy is 0, the division gives NaN or an infinity; the curve clips these and the export
    // writes 0.
    double ex = 0.0, ey = 0.0;
    for (std::size_t i = 0; i < lags; ++i) {
        ex += x[i] * x[i];
        ey += y[i] * y[i];
    }
    const double norm = std::sqrt(ex) * std::sqrt(ey);
    for (std::size_t i = 0; i < lags; ++i)
        result[i] /= norm;
}

void DrawCrossCorrelation(Plot& plot) {
    Correlation c;
    Compute(c, 1, 2, [&] {
        DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
        DrawLabel(plot.canvas, 400, 25, Black, 1, "WaveForm of Channel 1");
        DrawLabel(plot.canvas, 400, 205, Black, 1, "WaveForm of Channel 2");
        DrawLabel(plot.canvas, 400, 385, Black, 1, "Cross Correlation Coff.");
        DrawGrid(plot.canvas, 120, 190, 10, 60, 4, 35, Black, White);
        DrawGrid(plot.canvas, 120, 370, 10, 60, 4, 35, Black, White);
        DrawGrid(plot.canvas, 120, 550, 10, 60, 4, 35, Black, White);
        DrawLevelLabels(plot.canvas, 110, 50, 175);
        DrawLevelLabels(plot.canvas, 290, 230, 355);
        CorrelationLabels(plot.canvas, 470, 410, 535);
        plot.axisStep = TimeStep();
        DrawTimeLabels(plot, 195, 720, 600);
        DrawTimeLabels(plot, 375, 720, 600);
        DrawTimeLabels(plot, 555, 720, 600);
        DrawWaveCurve(plot, c.first, 600, 120, 70.0, CurveScaling::ProductFirst);
        DrawWaveCurve(plot, c.second, 600, 300, 70.0, CurveScaling::ProductFirst);
    });
    DrawCorrelationCurve(plot, c.r, 480, 70.0);
    plot.curves.copyColumnCount = 3;
    ExportSamples(plot, 1, plot.axisStep, c.first);
    ExportSamples(plot, 2, plot.axisStep, c.second);
    ExportCorrelation(plot, 3, c.r);
}

void DrawCorrelationCH1(Plot& plot) {
    DrawAutocorrelation(plot, 1);
}

void DrawCorrelationCH2(Plot& plot) {
    DrawAutocorrelation(plot, 2);
}

void DrawOrbit(Plot& plot) {
    std::int16_t c1[WindowLength], c2[WindowLength];
    GatherChannel(1, WindowLength, c1);
    GatherChannel(2, WindowLength, c2);
    DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
    DrawLabel(plot.canvas, 400, 30, Black, 1, "Orbit of Channel1 & Channel2");
    DrawGrid(plot.canvas, 200, 470, 10, 40, 10, 40, Black, White);
    // A 20-pixel cross marks the origin at (400, 270).
    DrawLine(plot.canvas, 390, 270, 410, 270, Blue);
    DrawLine(plot.canvas, 400, 260, 400, 280, Blue);
    DrawLabel(plot.canvas, 410, 272, Black, 9, "0");  // keeps the title's alignment
    const double full = FullScale();
    const std::string top = IntegerLabel(full);
    DrawLabel(plot.canvas, 190, 70, Black, 2, top);
    DrawLabel(plot.canvas, 600, 480, Black, 2, top);
    DrawLabel(plot.canvas, 190, 460, Black, 2, "-" + top);
    DrawLabel(plot.canvas, 200, 480, Black, 0, "-" + top);

    // Pixels per unit: +full lands on x = 600 and y = 70, and -full on x = 200 and y = 470, the
    // edges of the recorded axes.
    const double k = 200 / full;
    // Clipping keeps samples beyond full scale on the box's edge.
    auto clip = [full](double v) {
        if (v < -full) v = -full;
        if (v > full) v = full;
        return v;
    };
    auto x = [&](std::int16_t v) { return TruncToInt(400 + k * clip(v)); };
    auto y = [&](std::int16_t v) { return TruncToInt(270 - k * clip(v)); };
    // Consecutive sample pairs are joined: 600 segments through points 0..600.
    for (int i = 0; i < 600; ++i)
        DrawLine(plot.canvas, x(c1[i]), y(c2[i]), x(c1[i + 1]), y(c2[i + 1]), Red);
    PlotAxes axes;
    axes.left = 200;
    axes.right = 600;
    axes.top = 70;
    axes.bottom = 470;
    axes.xLeft = axes.yBottom = -full;
    axes.xRight = axes.yTop = full;
    axes.xName = "CH1";
    axes.yName = "CH2";
    RecordAxes(plot.canvas, std::move(axes));

    plot.curves.copyColumnCount = 2;
    const double step = TimeStep();
    for (int column = 1; column <= 2; ++column) {
        const std::int16_t* points = column == 1 ? c1 : c2;
        plot.curves.copyTable[column][0] = step;
        // Row 0 holds the time step, so sample 0 is not exported; rows 1..512 take samples 1..512.
        for (int i = 1; i <= 512; ++i)
            plot.curves.copyTable[column][i] = points[i];
    }
}

}  // namespace kelvane
