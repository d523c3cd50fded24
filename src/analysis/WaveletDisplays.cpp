/*
 * Builds the wavelet views. Decompose draws the title and gathers one channel's window. It copies
 * the first 512 points into curve column 1 and runs the FIR or FFT transform into columns 2..8.
 * Decompose must run before CurvePoint reads anything. DrawWaveletLine plots the signal and all
 * seven curves as stacked lines. DrawWaveletColor plots the signal as a line and turns the seven
 * curves into rows of a blue–white–red colour ramp, with a legend. Both record axes for the cursor
 * read-out.
 */
#include "analysis/WaveletDisplays.h"

#include <algorithm>
#include <cmath>

#include "analysis/Wavelets.h"
#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "core/WaveCurve.h"

namespace kelvane {

namespace {

// These name curves 1..7, which are columns 2..8. Curve 0 is the signal itself.
const char* const kCurveNames[7] = {"D5", "D4", "D3", "D2", "D1", "D0", "S0"};

// Draws the title, gathers the window (into `window` and column 1) and runs
// the chosen transform into columns 2..8.
void Decompose(Plot& plot, std::int16_t* window) {
    const int channel = instrument.channelView == 2 ? 2 : 1;
    DrawLabel(plot.canvas, 350, 20, Black, 1,
              channel == 2 ? "WaveForm & Wavelet of Channel 2" : "WaveForm & Wavelet of Channel 1");
    GatherChannel(channel, WindowLength, window);
    plot.axisStep = TimeStep();
    // Row 0 of each column carries the seconds per point, as Data copy expects.
    for (int column = 1; column <= 8; ++column)
        plot.curves.copyTable[column][0] = plot.axisStep;
    // Only the first 512 of the window's points go into column 1, in rows 1..512.
    for (int k = 1; k <= 512; ++k)
        plot.curves.copyTable[1][k] = window[k - 1];
    // Algorithms below FftWavelet use FIR filter pairs over 6 levels, which gives the seven curves
    // D5..D0 and S0.
    if (instrument.waveletAlgorithm < FftWavelet) {
        FirWaveletTransform(plot.curves, WaveletFilters(instrument.waveletAlgorithm), 6);
    } else {
        FftWaveletTransform(plot.curves);
    }
    plot.curves.copyColumnCount = 8;
}

// Point j of curve b (0 the signal, 1..7 "D5".."S0").
double CurvePoint(const Plot& plot, int b, int j) {
    // The row is j + 1 because row 0 holds the seconds per point.
    return plot.curves.copyTable[1 + b][j + 1];
}

double Clip(double v, double full) {
    if (v < -full) v = -full;
    if (v > full) v = full;
    return v;
}

// The band edges at the right, the window's Nyquist frequency F, F/2 ... F/64
// and 0, at y = firstY + spacing * b, with tick marks on the colour map.
void DrawBandEdges(PlotCanvas& canvas, int firstY, int spacing, bool ticks) {
    // For example, at 10000 Hz with displayStep 1, F is 5000. The labels read 5000, 2500, … 78.125
    // for rows 0–6, and 0 for row 7.
    double f = instrument.sampleRate / (2.0 * instrument.displayStep);
    for (int b = 0; b < 8; ++b) {
        if (b == 7) f = 0.0;
        DrawLabel(canvas, 630, firstY + spacing * b, Black, 0, Format("%f", f));
        f /= 2;
        if (ticks) {
            const int y = firstY + 8 + spacing * b;
            DrawLine(canvas, 116, y, 120, y, Black);
            DrawLine(canvas, 620, y, 624, y, Black);
        }
    }
}

// A strip of the colour map: time across, and the value of curve b at each
// point as the strip's curve (the read-out names the value under the cursor).
void RecordBandStrip(Plot& plot, int b, int top, int bottom) {
    PlotAxes axes = TimeAxes(plot, 500, top, bottom, kCurveNames[b - 1], 0.0, 0.0);
    for (int j = 0; j <= 500; ++j) {
        axes.markX.push_back(axes.xLeft + j * plot.axisStep);
        axes.markValue.push_back(CurvePoint(plot, b, j));
    }
    RecordAxes(plot.canvas, std::move(axes));
}

}  // namespace

std::int32_t WaveletRampColor(int k) {
    // For example, k = 64 gives red = green = 128 with blue 255, and k = 191 gives red 255 with
    // green = blue = 129.
    k = std::clamp(k, 0, 255);
    int red, green, blue;
    if (k < 128) {
        red = green = 2 * k;
        blue = 255;
    } else {
        const int e = k - 128;
        red = 255;
        green = blue = 255 - 2 * e;
    }
    return red | (green << 8) | (blue << 16);
}

int WaveletRampIndex(double value, double full) {
    // A value of 0 gives 138, which becomes index 128 (white). A value of full gives 266, held to
    // 265, which becomes 255 (red). A value of −full gives 10, which becomes 0 (blue).
    return std::clamp(TruncToInt(138 + 128 * value / full), 10, 265) - 10;
}

void DrawWaveletLine(Plot& plot) {
    DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
    std::int16_t window[WindowLength];
    // There are eight grids 60 pixels apart, each 60 pixels tall (4 rows of 15).
    for (int b = 0; b < 8; ++b)
        DrawGrid(plot.canvas, 120, 110 + 60 * b, 10, 50, 4, 15, Black, White);
    const double full = FullScale();
    DrawLevelLabels(plot.canvas, 75, 50, 100);
    Decompose(plot, window);
    DrawTimeLabels(plot, 535, 620, 500);
    for (int b = 0; b < 7; ++b)
        DrawLabel(plot.canvas, 110, 132 + 60 * b, Black, 2, kCurveNames[b]);
    DrawBandEdges(plot.canvas, 100, 60, false);
    for (int b = 0; b < 8; ++b) {
        int ys[501];
        for (int j = 0; j <= 500; ++j)
            ys[j] = TruncToInt(80 - 30 * Clip(CurvePoint(plot, b, j), full) / full) + 60 * b;
        DrawPolyline(plot.canvas, 120, ys, Red);
        // Strip 0 is the raw signal and is named "y".
        RecordTimeAxes(plot, 500, 50 + 60 * b, 110 + 60 * b, b == 0 ? "y" : kCurveNames[b - 1], -full,
                       full);
    }
}

void DrawWaveletColor(Plot& plot) {
    DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
    std::int16_t window[WindowLength];
    DrawGrid(plot.canvas, 120, 170, 10, 50, 4, 30, Black, White);
    const double full = FullScale();
    DrawLevelLabels(plot.canvas, 105, 50, 160);
    Decompose(plot, window);
    DrawTimeLabels(plot, 180, 620, 500);
    int ys[501];
    for (int j = 0; j <= 500; ++j)
        ys[j] = TruncToInt(110 - 60 * Clip(window[j], full) / full);
    DrawPolyline(plot.canvas, 120, ys, Red);
    RecordTimeAxes(plot, 500, 50, 170, "y", -full, full);
    for (int b = 1; b <= 7; ++b) {
        std::int32_t colours[500];
        for (int j = 0; j < 500; ++j)
            colours[j] = WaveletRampColor(WaveletRampIndex(CurvePoint(plot, b, j), full));
        // Each curve becomes a 30-pixel-tall row of 500 colour columns. Curve 1 starts at y 230
        // and curve 7 ends at y 439, inside the frame drawn at 228..442.
        DrawColumns(plot.canvas, 120, 200 + 30 * b, 30, colours);
        RecordBandStrip(plot, b, 200 + 30 * b, 229 + 30 * b);
    }
    DrawLine(plot.canvas, 118, 228, 622, 228, Black);
    DrawLine(plot.canvas, 118, 442, 622, 442, Black);
    DrawLine(plot.canvas, 118, 228, 118, 442, Black);
    DrawLine(plot.canvas, 622, 442, 622, 228, Black);
    for (int b = 0; b < 7; ++b)
        DrawLabel(plot.canvas, 110, 240 + 30 * b, Black, 2, kCurveNames[b]);
    DrawBandEdges(plot.canvas, 222, 30, true);
    const std::string fullLabel = IntegerLabel(full);
    const std::string halfLabel = IntegerLabel(5120 * instrument.amplitudeScale);
    const struct {
        int k, x, y;
        std::string text;
    } legend[] = {{255, 120, 460, fullLabel},
                  {191, 120, 490, halfLabel},
                  {0, 370, 460, "-" + fullLabel},
                  {64, 370, 490, "-" + halfLabel}};
    // Each swatch is ten one-pixel lines, 10 pixels wide, in the ramp colour of its k, with its
    // label to the right.
    for (const auto& swatch : legend) {
        for (int i = 0; i < 10; ++i) {
            DrawLine(plot.canvas, swatch.x, swatch.y + i, swatch.x + 10, swatch.y + i,
                     WaveletRampColor(swatch.k));
        }
        DrawLabel(plot.canvas, swatch.x + 15, swatch.y - 4, Black, 0, swatch.text);
    }
}

}  // namespace kelvane
