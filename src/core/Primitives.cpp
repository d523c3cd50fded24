#include "core/Primitives.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Numeric.h"
#include "core/PlotCanvas.h"

namespace kelvane {

namespace {

__extension__ typedef __int128 Wide;

constexpr std::int32_t kPalette[16] = {
    0x000000,  // black
    0x800000,  // navy (blue 128)
    0x5C9604,  // green (4, 150, 92)
    0x808000,  // teal
    0x000080,  // maroon
    0x800080,  // purple
    0x408080,  // olive (128, 128, 64)
    0xC0C0C0,  // silver
    0x808080,  // grey
    0xFF0000,  // blue
    0x00FF00,  // lime
    0xFFFF00,  // cyan
    0x0000FF,  // red
    0xFF00FF,  // magenta
    0x80FFFF,  // light yellow (255, 255, 128)
    0xFFFFFF,  // white
};

// A solid line one column to the right, both columns on the raster: the step
// of every curve drawn point to point. Its pixels by the rule of RasterLine below: a flat
// one (rise -1..1) sets its start alone; a steep one steps |rise| rows, in
// column x1 while 2i < |rise| and in the next column after, visiting only
// the rows on the raster.
inline void RasterColumnStep(PlotCanvas& canvas, int x1, int y1, int y2, std::uint32_t pixel) {
    const int height = canvas.height();
    const long long rise = static_cast<long long>(y2) - y1;
    if (rise >= -1 && rise <= 1) {
        if (y1 >= 0 && y1 < height) canvas.WritableRow(y1, x1, x1)[x1] = pixel;
        return;
    }
    const long long steps = rise > 0 ? rise : -rise;
    const int sign = rise > 0 ? 1 : -1;
    const long long first =
        std::max(0LL, sign > 0 ? -static_cast<long long>(y1) : y1 - (height - 1LL));
    const long long last =
        std::min(steps - 1, sign > 0 ? height - 1LL - y1 : static_cast<long long>(y1));
    for (long long i = first; i <= last; ++i) {
        const int y = static_cast<int>(y1 + sign * i);
        const int at = 2 * i < steps ? x1 : x1 + 1;
        canvas.WritableRow(y, at, at)[at] = pixel;
    }
}

// Rasterises the line from (x1,y1) towards (x2,y2) without its end point.
// Step i along the major axis puts the minor coordinate at
// floor((2 i minor + major) / (2 major)): the nearest pixel to the ideal line,
// halves rounding towards the end point, i.e. the pixels of Bresenham's
// algorithm. Only the steps whose major coordinate lies on the raster are
// visited, so far-off coordinates cost nothing: the quotient is found once
// where the visible part starts (in 128-bit arithmetic, as coordinates may
// be far apart) and carried from step to step as a quotient and remainder.
// A dotted line sets every other pixel, starting with the first.
void RasterLine(PlotCanvas& canvas, int x1, int y1, int x2, int y2, std::uint32_t rgb,
                bool dotted) {
    if (!dotted && static_cast<long long>(x2) - x1 == 1 && x1 >= 0 && x2 < canvas.width()) {
        RasterColumnStep(canvas, x1, y1, y2, 0xFF000000u | rgb);
        return;
    }
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0) return;
    const int majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorSign = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    const long long majorStart = xMajor ? x1 : y1;
    const long long minorStart = xMajor ? y1 : x1;
    const long long extent = xMajor ? canvas.width() : canvas.height();
    const long long minorExtent = xMajor ? canvas.height() : canvas.width();

    // Steps i whose major coordinate majorStart + majorSign*i lies in [0, extent).
    long long first = majorSign > 0 ? -majorStart : majorStart - (extent - 1);
    long long last = majorSign > 0 ? extent - 1 - majorStart : majorStart;
    first = std::max(first, 0LL);
    last = std::min(last, major - 1);
    if (first > last) return;

    const std::uint32_t pixel = 0xFF000000u | rgb;
    if (minor == 0) {  // horizontal or vertical: one row or column
        if (minorStart < 0 || minorStart >= minorExtent) return;
        const int fixed = static_cast<int>(minorStart);
        const long long from = majorStart + majorSign * first, to = majorStart + majorSign * last;
        const int low = static_cast<int>(std::min(from, to)),
                  high = static_cast<int>(std::max(from, to));
        // A dotted line sets the steps of even i: every other pixel from the
        // one of step 0, whichever way the line runs.
        const int phase = static_cast<int>((majorStart % 2 + 2) % 2);
        const int stride = dotted ? 2 : 1;
        const int start = dotted && ((low - phase) % 2 + 2) % 2 != 0 ? low + 1 : low;
        if (xMajor) {
            std::uint32_t* row = canvas.WritableRow(fixed, low, high);
            for (int x = start; x <= high; x += stride)
                row[x] = pixel;
        } else {
            for (int y = start; y <= high; y += stride)
                canvas.WritableRow(y, fixed, fixed)[fixed] = pixel;
        }
        return;
    }

    const long long denominator = 2 * major;  // at most 2^33: steps fit in 64 bits
    // A line that starts on the raster starts at quotient 0, remainder major.
    long long quotient = 0;
    long long remainder = major;
    if (first > 0) {
        const Wide start = Wide(2) * first * minor + major;
        quotient = static_cast<long long>(start / denominator);
        remainder = static_cast<long long>(start % denominator);
    }
    const long long twiceMinor = 2 * minor;
    for (long long i = first; i <= last; ++i) {
        const long long m = minorStart + minorSign * quotient;
        if (m >= 0 && m < minorExtent && (!dotted || (i % 2) == 0)) {
            const int a = static_cast<int>(majorStart + majorSign * i);
            const int b = static_cast<int>(m);
            if (xMajor) {
                canvas.WritableRow(b, a, a)[a] = pixel;
            } else {
                canvas.WritableRow(a, b, b)[b] = pixel;
            }
        }
        remainder += twiceMinor;
        if (remainder >= denominator) {  // minor <= major: at most once a step
            remainder -= denominator;
            ++quotient;
        }
    }
}

}  // namespace

std::int32_t PaletteColor(std::int32_t index) {
    return index >= 0 && index <= 15 ? kPalette[index] : index;
}

std::uint32_t RgbOf(std::int32_t color) {
    const auto packed = static_cast<std::uint32_t>(PaletteColor(color));
    const std::uint32_t red = packed & 0xFF;
    const std::uint32_t green = (packed >> 8) & 0xFF;
    const std::uint32_t blue = (packed >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

void DrawLine(PlotCanvas& canvas, int x1, int y1, int x2, int y2, std::int32_t color) {
    RasterLine(canvas, x1, y1, x2, y2, RgbOf(color), false);
}

void DrawDottedLine(PlotCanvas& canvas, int x1, int y1, int x2, int y2, std::int32_t color) {
    RasterLine(canvas, x1, y1, x2, y2, RgbOf(color), true);
}

void DrawPolyline(PlotCanvas& canvas, long long left, std::span<const int> ys,
                  std::int32_t color) {
    const std::uint32_t rgb = RgbOf(color);
    const std::uint32_t pixel = 0xFF000000u | rgb;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        const long long x = left + static_cast<long long>(j);
        // Steps on the raster go the short way straight away (a call per
        // step of a long curve shows in the redraw time).
        if (x >= 0 && x + 1 < canvas.width()) {
            RasterColumnStep(canvas, static_cast<int>(x), ys[j], ys[j + 1], pixel);
        } else {
            RasterLine(canvas, SaturateToInt(x), ys[j], SaturateToInt(x + 1), ys[j + 1], rgb,
                       false);
        }
    }
}

void DrawColumns(PlotCanvas& canvas, int left, int top, int height,
                 std::span<const std::int32_t> colors) {
    if (height == 0 || colors.empty()) return;
    // A line upwards sets its start and the rows above it.
    const long long high = height > 0 ? top : static_cast<long long>(top) + height + 1;
    const long long low = height > 0 ? static_cast<long long>(top) + height - 1 : top;
    const long long right =
        static_cast<long long>(left) + static_cast<long long>(colors.size()) - 1;
    const long long x0 = std::max<long long>(left, 0);
    const long long x1 = std::min<long long>(right, canvas.width() - 1);
    const long long y0 = std::max<long long>(high, 0);
    const long long y1 = std::min<long long>(low, canvas.height() - 1);
    if (x0 > x1 || y0 > y1) return;
    std::vector<std::uint32_t> pixels;
    for (long long x = x0; x <= x1; ++x)
        pixels.push_back(0xFF000000u | RgbOf(colors[static_cast<std::size_t>(x - left)]));
    for (long long y = y0; y <= y1; ++y) {
        std::uint32_t* row =
            canvas.WritableRow(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
        std::copy(pixels.begin(), pixels.end(), row + x0);
    }
}

void DrawPixels(PlotCanvas& canvas, int left, int top, int width, int height,
                std::span<const std::uint32_t> rgb) {
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    const long long x0 = std::max<long long>(left, 0);
    const long long x1 =
        std::min<long long>(static_cast<long long>(left) + width - 1, canvas.width() - 1);
    const long long y0 = std::max<long long>(top, 0);
    const long long y1 =
        std::min<long long>(static_cast<long long>(top) + height - 1, canvas.height() - 1);
    if (x0 > x1 || y0 > y1) return;
    for (long long y = y0; y <= y1; ++y) {
        std::uint32_t* row =
            canvas.WritableRow(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
        const std::uint32_t* from = &rgb[static_cast<std::size_t>((y - top) * width + (x0 - left))];
        for (long long x = x0; x <= x1; ++x)
            row[x] = 0xFF000000u | *from++;
    }
}

void DrawBox(PlotCanvas& canvas, int left, int top, int width, int height,
             std::int32_t fillColor, std::int32_t borderColor) {
    if (width < 2 || height < 2) return;
    const long long right = static_cast<long long>(left) + width - 2;
    const long long bottom = static_cast<long long>(top) + height - 2;
    const std::uint32_t fill = RgbOf(fillColor);
    const std::uint32_t border = RgbOf(borderColor);
    const long long x0 = std::max<long long>(left, 0);
    const long long x1 = std::min<long long>(right, canvas.width() - 1);
    const long long y0 = std::max<long long>(top, 0);
    const long long y1 = std::min<long long>(bottom, canvas.height() - 1);
    if (x0 > x1) return;
    for (long long y = y0; y <= y1; ++y) {
        const bool edgeRow = y == top || y == bottom;
        const int row = static_cast<int>(y);
        canvas.FillRow(row, static_cast<int>(x0), static_cast<int>(x1), edgeRow ? border : fill);
        // The side edges too as fills, so a border in the background colour
        // marks nothing as drawn.
        if (x0 == left) canvas.FillRow(row, static_cast<int>(x0), static_cast<int>(x0), border);
        if (x1 == right) canvas.FillRow(row, static_cast<int>(x1), static_cast<int>(x1), border);
    }
}

void DrawGrid(PlotCanvas& canvas, int left, int bottom, int columns, int columnWidth, int rows,
              int rowHeight, std::int32_t lineColor, std::int32_t fillColor) {
    const int top = bottom - rows * rowHeight;
    const int right = left + columns * columnWidth;
    const std::uint32_t dots = RgbOf(lineColor);
    DrawBox(canvas, left + 1, top + 1, columns * columnWidth, rows * rowHeight, fillColor, fillColor);
    for (int i = 1; i < columns; ++i) {
        const int x = left + columnWidth * i;
        RasterLine(canvas, x, top, x, bottom, dots, true);
    }
    for (int i = 1; i < rows; ++i) {
        const int y = bottom - rowHeight * i;
        RasterLine(canvas, left, y, right, y, dots, true);
    }
    DrawLine(canvas, left, top, right, top, lineColor);
    DrawLine(canvas, left, bottom, right, bottom, lineColor);
    DrawLine(canvas, left, bottom, left, top, lineColor);
    DrawLine(canvas, right, bottom, right, top, lineColor);
}

void DrawLabel(PlotCanvas& canvas, int x, int y, std::int32_t color, int align,
               std::string_view text) {
    DrawSizedLabel(canvas, x, y, color, align, text, 13);
}

void DrawSizedLabel(PlotCanvas& canvas, int x, int y, std::int32_t color, int align,
                    std::string_view text, int pixels) {
    if (align >= 0 && align <= 2) canvas.textAlign = align;
    const std::uint32_t rgb = RgbOf(color);
    canvas.labels.push_back({x, y, canvas.textAlign, rgb, std::string(text), pixels});
    if (canvas.painter() != nullptr) {
        canvas.painter()->PaintText(canvas, x, y, rgb, canvas.textAlign, text, pixels);
    }
}

void RecordNotice(PlotCanvas& canvas, std::string_view text) {
    canvas.notices.emplace_back(text);
}

void RecordAxes(PlotCanvas& canvas, PlotAxes axes) {
    canvas.axes.push_back(std::move(axes));
}

}  // namespace kelvane
