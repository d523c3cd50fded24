#include "analysis/WaveletDisplays.h"

#include <algorithm>
#include <cmath>

#include "analysis/Wavelets.h"
#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Primitives.h"
#include "core/WaveCurve.h"

namespace kelvane {

namespace {

const char* const kCurveNames[7] = {"D5", "D4", "D3", "D2", "D1", "D0", "S0"};

// Draws the title, gathers the window (into `window` and column 1) and runs
// the chosen transform into columns 2..8.
void Decompose(std::int16_t* window) {
    const int channel = instrument.channelView == 2 ? 2 : 1;
    DrawLabel(350, 20, Black, 1,
              channel == 2 ? "WaveForm & Wavelet of Channel 2" : "WaveForm & Wavelet of Channel 1");
    GatherChannel(channel, WindowLength, window);
    instrument.axisStep = TimeStep();
    // Row 0 of each column carries the seconds per point, as Data copy expects.
    for (int column = 1; column <= 8; ++column)
        instrument.copyTable[column][0] = instrument.axisStep;
    for (int k = 1; k <= 512; ++k)
        instrument.copyTable[1][k] = window[k - 1];
    if (instrument.waveletAlgorithm < FftWavelet) {
        FirWaveletTransform(WaveletFilters(instrument.waveletAlgorithm), 6);
    } else {
        FftWaveletTransform();
    }
    instrument.copyColumnCount = 8;
}

// Point j of curve b (0 the signal, 1..7 "D5".."S0").
double CurvePoint(int b, int j) {
    return instrument.copyTable[1 + b][j + 1];
}

double Clip(double v, double full) {
    if (v < -full) v = -full;
    if (v > full) v = full;
    return v;
}

// The band edges at the right, the window's Nyquist frequency F, F/2 ... F/64
// and 0, at y = firstY + spacing * b, with tick marks on the colour map.
void DrawBandEdges(int firstY, int spacing, bool ticks) {
    double f = instrument.sampleRate / (2.0 * instrument.displayStep);
    for (int b = 0; b < 8; ++b) {
        if (b == 7) f = 0.0;
        DrawLabel(630, firstY + spacing * b, Black, 0, Format("%f", f));
        f /= 2;
        if (ticks) {
            const int y = firstY + 8 + spacing * b;
            DrawLine(116, y, 120, y, Black);
            DrawLine(620, y, 624, y, Black);
        }
    }
}

// A strip of the colour map: time across, and the value of curve b at each
// point as the strip's curve (the read-out names the value under the cursor).
void RecordBandStrip(int b, int top, int bottom) {
    PlotAxes axes = TimeAxes(500, top, bottom, kCurveNames[b - 1], 0.0, 0.0);
    for (int j = 0; j <= 500; ++j) {
        axes.markX.push_back(axes.xLeft + j * instrument.axisStep);
        axes.markValue.push_back(CurvePoint(b, j));
    }
    RecordAxes(std::move(axes));
}

}  // namespace

std::int32_t WaveletRampColor(int k) {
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
    return std::clamp(TruncToInt(138 + 128 * value / full), 10, 265) - 10;
}

void DrawWaveletLine() {
    DrawBox(10, 10, 1000, 700, White, White);
    std::int16_t window[WindowLength];
    for (int b = 0; b < 8; ++b)
        DrawGrid(120, 110 + 60 * b, 10, 50, 4, 15, Black, White);
    const double full = FullScale();
    DrawLevelLabels(75, 50, 100);
    Decompose(window);
    DrawTimeLabels(535, 620, 500);
    for (int b = 0; b < 7; ++b)
        DrawLabel(110, 132 + 60 * b, Black, 2, kCurveNames[b]);
    DrawBandEdges(100, 60, false);
    for (int b = 0; b < 8; ++b) {
        int ys[501];
        for (int j = 0; j <= 500; ++j)
            ys[j] = TruncToInt(80 - 30 * Clip(CurvePoint(b, j), full) / full) + 60 * b;
        DrawPolyline(120, ys, Red);
        RecordTimeAxes(500, 50 + 60 * b, 110 + 60 * b, b == 0 ? "y" : kCurveNames[b - 1], -full,
                       full);
    }
}

void DrawWaveletColor() {
    DrawBox(10, 10, 1000, 700, White, White);
    std::int16_t window[WindowLength];
    DrawGrid(120, 170, 10, 50, 4, 30, Black, White);
    const double full = FullScale();
    DrawLevelLabels(105, 50, 160);
    Decompose(window);
    DrawTimeLabels(180, 620, 500);
    int ys[501];
    for (int j = 0; j <= 500; ++j)
        ys[j] = TruncToInt(110 - 60 * Clip(window[j], full) / full);
    DrawPolyline(120, ys, Red);
    RecordTimeAxes(500, 50, 170, "y", -full, full);
    for (int b = 1; b <= 7; ++b) {
        std::int32_t colours[500];
        for (int j = 0; j < 500; ++j)
            colours[j] = WaveletRampColor(WaveletRampIndex(CurvePoint(b, j), full));
        DrawColumns(120, 200 + 30 * b, 30, colours);
        RecordBandStrip(b, 200 + 30 * b, 229 + 30 * b);
    }
    DrawLine(118, 228, 622, 228, Black);
    DrawLine(118, 442, 622, 442, Black);
    DrawLine(118, 228, 118, 442, Black);
    DrawLine(622, 442, 622, 228, Black);
    for (int b = 0; b < 7; ++b)
        DrawLabel(110, 240 + 30 * b, Black, 2, kCurveNames[b]);
    DrawBandEdges(222, 30, true);
    const std::string fullLabel = IntegerLabel(full);
    const std::string halfLabel = IntegerLabel(5120 * instrument.amplitudeScale);
    const struct {
        int k, x, y;
        std::string text;
    } legend[] = {{255, 120, 460, fullLabel},
                  {191, 120, 490, halfLabel},
                  {0, 370, 460, "-" + fullLabel},
                  {64, 370, 490, "-" + halfLabel}};
    for (const auto& swatch : legend) {
        for (int i = 0; i < 10; ++i) {
            DrawLine(swatch.x, swatch.y + i, swatch.x + 10, swatch.y + i,
                     WaveletRampColor(swatch.k));
        }
        DrawLabel(swatch.x + 15, swatch.y - 4, Black, 0, swatch.text);
    }
}

}  // namespace kelvane
