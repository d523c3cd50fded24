/*
 * Draws the octave bar charts. DrawOctave picks the channel and stops at a notice if there are
 * fewer than 4096 samples. Otherwise it computes the band values, then draws the grid, labels,
 * bars, total and value list. It records axes with a marker at each band centre for the cursor
 * read-out, and puts the band values into curve column 1. The four Variants differ in band set,
 * bar width, border colour and whether the scale is in dB.
 */
#include "analysis/OctaveDisplays.h"

#include <algorithm>

#include "analysis/Octave.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Plot.h"
#include "core/Primitives.h"

namespace kelvane {

namespace {

// `bands` is a reference to the band-set object, and `titles` is indexed by channel − 1.
struct Variant {
    const OctaveBandSet& bands;
    const char* titles[2];
    int barWidth;
    PaletteIndex borderColor;
    bool decibel;
};

// The value list: three columns at x 120, 340 and 560; the last column takes
// the bands that remain.
struct ValueList {
    int firstY;
    int lineHeight;
    int perColumn;
};

void DrawOctave(Plot& plot, const Variant& v) {
    DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
    const int channel = instrument.channelView == 2 ? 2 : 1;
    DrawLabel(plot.canvas, 400, 20, Black, 1, v.titles[channel - 1]);
    // This return comes before any grid or bars are drawn, and it leaves the curve table
    // unchanged.
    if (instrument.sampleCount < OctaveLength) {
        RecordNotice(plot.canvas, "Data Length <4096");
        return;
    }
    const OctaveResult result =
        ComputeOctaveBands(v.bands, channel == 2 ? instrument.ch2Samples : instrument.ch1Samples);
    const bool third = v.bands.count == 28;

    if (third) {
        // The third-octave grid has 28 columns of 22 pixels (616 wide), one per bar. The 1/1 grid
        // has 10 columns of 60.
        DrawGrid(plot.canvas, 120, 330, 28, 22, 8, 35, Black, White);
    } else {
        DrawGrid(plot.canvas, 120, 330, 10, 60, 4, 70, Black, White);
    }
    for (int b = 0; b < v.bands.count; ++b) {
        // Bars in the third-octave chart are only 22 pixels wide, so labels alternate between y
        // 340 and 360 to keep neighbours apart.
        const int y = third && b % 2 == 1 ? 360 : 340;
        DrawLabel(plot.canvas, 120 + v.barWidth * b, y, Black, 0, v.bands.labels[b]);
    }
    const double full = instrument.amplitudeFullScale;
    // Linear band values are powers, so the linear top is the square of the amplitude full scale.
    const double top = v.decibel ? instrument.dbFullScale * instrument.amplitudeScale
                                 : full * full * instrument.amplitudeScale;
    const double bottom = v.decibel ? instrument.octaveDbLimit : 0.0;
    DrawLabel(plot.canvas, 110, 50, Black, 2, IntegerLabel(top));
    DrawLabel(plot.canvas, 110, 320, Black, 2, v.decibel ? Format("%d", instrument.octaveDbLimit) : "0");

    PlotAxes axes;
    axes.left = 120;
    axes.right = 120 + v.barWidth * v.bands.count;
    axes.top = 50;
    axes.bottom = 330;
    axes.xLeft = 0;
    axes.xRight = v.bands.count;
    axes.yBottom = bottom;
    axes.yTop = top;
    axes.xName = "band";
    axes.yName = "level";
    axes.yUnit = v.decibel ? "dB" : "";
    for (int b = 0; b < v.bands.count; ++b) {
        axes.markX.push_back(b + 0.5);
        axes.markValue.push_back(result.bands[b]);
        axes.markNames.push_back(Format("band centre %g Hz", v.bands.centres[b]));
    }
    RecordAxes(plot.canvas, std::move(axes));

    // With a DB Limit at or above the top the scale is empty: no bars.
    if (top > bottom) {
        for (int b = 0; b < v.bands.count; ++b) {
            double value = result.bands[b];
            // The negated test also sends NaN values to the bottom of the scale.
            if (!(value >= bottom)) value = bottom;
            if (value > top) value = top;
            // The bars span 280 pixels. For example, with a bottom of −100, a top of 0 and a value
            // of −50, the bar is 140 pixels tall.
            const int h = TruncToInt((value - bottom) * (280 / (top - bottom)));
            DrawBox(plot.canvas, 120 + v.barWidth * b, 330 - h, v.barWidth, h, Green, v.borderColor);
        }
    }

    DrawLabel(plot.canvas, 120, third ? 390 : 380, Black, 0, Format("Total Energy = %f", result.total));
    // For third octaves, 9 per column puts bands 0–8 and 9–17 in the first two columns and 18–27
    // (10 rows) in the third. For 1/1 octaves, 4 per column leaves bands 8 and 9 in column 2.
    const ValueList list = third ? ValueList{410, 20, 9} : ValueList{405, 25, 4};
    for (int b = 0; b < v.bands.count; ++b) {
        const int column = std::min(b / list.perColumn, 2);
        const int row = b - column * list.perColumn;
        DrawLabel(plot.canvas, 120 + 220 * column, list.firstY + list.lineHeight * row, Black, 0,
                  Format("%sHz = %f", v.bands.labels[b], result.bands[b]));
    }

    // Column 1 is reset across rows 1..512 so no old values remain past the bands. Row 0 holds
    // 1.0.
    plot.curves.copyColumnCount = 1;
    double* out = plot.curves.copyTable[1];
    out[0] = 1.0;
    for (int i = 1; i <= 512; ++i)
        out[i] = 0.0;
    for (int b = 0; b < v.bands.count; ++b)
        out[b + 1] = result.bands[b];
}

// Each variant holds a reference to a band set returned by Octave.cpp. The dB variants reuse the
// linear titles.
const Variant kOne = {OneOctaveBands(),
                      {"1/1 Octave Spectrum of Channel 1", "1/1 Octave Spectrum  of Channel 2"},
                      60,
                      Red,
                      false};
const Variant kOneDb = {OneOctaveBands(), {kOne.titles[0], kOne.titles[1]}, 60, Red, true};
const Variant kThird = {ThirdOctaveBands(),
                        {"1/3 Octave Spectrum of Channel 1", "1/3 Octave Spectrum  of Channel 2"},
                        22,
                        Maroon,
                        false};
const Variant kThirdDb = {ThirdOctaveBands(), {kThird.titles[0], kThird.titles[1]}, 22, Red, true};

}  // namespace

void DrawOctave11(Plot& plot) {
    // With log mode on, the linear entry point draws the dB chart instead.
    if (instrument.octaveLogMode == 1) {
        DrawOctave11Db(plot);
        return;
    }
    DrawOctave(plot, kOne);
}

void DrawOctave11Db(Plot& plot) {
    DrawOctave(plot, kOneDb);
}

void DrawOctave13(Plot& plot) {
    if (instrument.octaveLogMode == 1) {
        DrawOctave13Db(plot);
        return;
    }
    DrawOctave(plot, kThird);
}

void DrawOctave13Db(Plot& plot) {
    DrawOctave(plot, kThirdDb);
}

}  // namespace kelvane
