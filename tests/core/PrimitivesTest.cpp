#include "core/Primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "core/Numeric.h"
#include "core/PlotCanvas.h"

namespace kelvane {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;

using Pixels = std::set<std::pair<int, int>>;

// Coordinates of every pixel that differs from white.
Pixels Marked(const PlotCanvas& canvas) {
    Pixels marked;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.Pixel(x, y) != kWhite) marked.insert({x, y});
        }
    }
    return marked;
}

class PrimitivesTest : public ::testing::Test {
  protected:
    PlotCanvas canvas{1024, 720};
};

TEST(PaletteColorTest, MapsIndicesAndPassesOtherValuesThrough) {
    EXPECT_EQ(PaletteColor(0), 0x000000);
    EXPECT_EQ(PaletteColor(2), 4 | (150 << 8) | (92 << 16));
    EXPECT_EQ(PaletteColor(6), 128 | (128 << 8) | (64 << 16));
    EXPECT_EQ(PaletteColor(12), 0x0000FF);
    EXPECT_EQ(PaletteColor(14), 255 | (255 << 8) | (128 << 16));
    EXPECT_EQ(PaletteColor(15), 0xFFFFFF);
    EXPECT_EQ(PaletteColor(16), 16);
    EXPECT_EQ(PaletteColor(-1), -1);
    EXPECT_EQ(RgbOf(16), 0x100000u);  // packed red 16: a very dark red
    EXPECT_EQ(RgbOf(2), 0x04965Cu);
}

struct LineCase {
    int x1, y1, x2, y2;
    Pixels expected;
    friend void PrintTo(const LineCase& c, std::ostream* os) {
        *os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
    }
};

class DrawLineTest : public PrimitivesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DrawLineTest, SetsThePixelsUpToButNotIncludingTheEndPoint) {
    const LineCase& c = GetParam();
    DrawLine(canvas, c.x1, c.y1, c.x2, c.y2, 12);
    EXPECT_EQ(Marked(canvas), c.expected);
    for (const auto& [x, y] : c.expected)
        EXPECT_EQ(canvas.Pixel(x, y), kRed);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DrawLineTest,
    ::testing::Values(
        LineCase{5, 5, 9, 5, {{5, 5}, {6, 5}, {7, 5}, {8, 5}}},     // right
        LineCase{9, 5, 5, 5, {{9, 5}, {8, 5}, {7, 5}, {6, 5}}},     // left: (5,5) left out
        LineCase{5, 9, 5, 6, {{5, 9}, {5, 8}, {5, 7}}},             // up
        LineCase{5, 5, 8, 8, {{5, 5}, {6, 6}, {7, 7}}},             // diagonal
        LineCase{0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},     // shallow, halves round on
        LineCase{7, 7, 7, 7, {}},                                   // zero length draws nothing
        LineCase{-3, 2, 2, 2, {{0, 2}, {1, 2}}},                    // clipped at the left edge
        LineCase{1022, 719, 1030, 719, {{1022, 719}, {1023, 719}}}  // clipped at the right edge
        ));

TEST_F(PrimitivesTest, LineFarOutsideTheCanvasDrawsOnlyItsVisiblePart) {
    DrawLine(canvas, -2000000000, 100, 2000000000, 100, 0);
    DrawLine(canvas, 300, 2000000000, 300, 2000000001, 0);
    const Pixels marked = Marked(canvas);
    EXPECT_EQ(marked.size(), 1024u);
    EXPECT_TRUE(marked.count({0, 100}) && marked.count({1023, 100}));
}

// The pixels of a line by their closed form, found from the raster's side:
// for every visible major coordinate, the step i it belongs to and the minor
// coordinate floor((2 i minor + major) / (2 major)) of that step.
Pixels ClosedFormLine(int x1, int y1, int x2, int y2, int width, int height) {
    __extension__ typedef __int128 Wide;
    Pixels pixels;
    const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = std::max(std::llabs(dx), std::llabs(dy));
    const long long minor = std::min(std::llabs(dx), std::llabs(dy));
    if (major == 0) return pixels;
    const long long majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1,
                    minorSign = (xMajor ? dy : dx) >= 0 ? 1 : -1;
    for (long long a = 0; a < (xMajor ? width : height); ++a) {
        const long long i = (a - (xMajor ? x1 : y1)) * majorSign;
        if (i < 0 || i >= major) continue;
        const long long m =
            (xMajor ? y1 : x1) +
            minorSign * static_cast<long long>((Wide(2) * i * minor + major) / (Wide(2) * major));
        const long long x = xMajor ? a : m, y = xMajor ? m : a;
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
    }
    return pixels;
}

// The rasteriser steps from where a line enters the raster; its pixels are
// the closed form's, for short and long lines, steep and flat, inside the
// raster and far beyond it.
TEST(LineRasterTest, EveryLineHasThePixelsOfTheClosedForm) {
    PlotCanvas small(64, 48);
    std::uint64_t state = 12345;
    const auto next = [&](long long range) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long long>((state >> 33) % static_cast<std::uint64_t>(range));
    };
    const int far[] = {-2147483647, -100000, -1, 0, 63, 64, 100000, 2147483647};
    for (int trial = 0; trial < 4000; ++trial) {
        int c[4];
        for (int& v : c)
            v = trial % 4 == 3 ? far[next(8)] : static_cast<int>(next(200) - 70);
        small.Reset(kWhite);
        DrawLine(small, c[0], c[1], c[2], c[3], 0);
        ASSERT_EQ(Marked(small), ClosedFormLine(c[0], c[1], c[2], c[3], 64, 48))
            << c[0] << "," << c[1] << " -> " << c[2] << "," << c[3];
    }
}

// A polyline has exactly the closed form's pixels of each of its segments
// (its one-column steps take the rasteriser's short way), for curves on,
// across and far off the raster.
TEST(DrawPolylineTest, HasTheClosedFormPixelsOfItsSegments) {
    PlotCanvas curve(64, 48);
    std::uint64_t state = 777;
    const auto next = [&](long long range) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long long>((state >> 33) % static_cast<std::uint64_t>(range));
    };
    const int far[] = {-2147483647, -100000, -1, 0, 47, 48, 100000, 2147483647};
    const long long lefts[] = {-2147483647LL - 5, -30, -1, 0, 20, 60, 64, 2147483640LL};
    for (int trial = 0; trial < 3000; ++trial) {
        const long long left = trial % 3 == 0 ? lefts[next(8)] : next(80) - 10;
        std::vector<int> ys(static_cast<std::size_t>(2 + next(40)));
        for (int& y : ys)
            y = trial % 5 == 4 ? far[next(8)] : static_cast<int>(next(90) - 20);
        curve.Reset(kWhite);
        DrawPolyline(curve, left, ys, 0);
        Pixels expected;
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const long long x = left + static_cast<long long>(j);
            expected.merge(
                ClosedFormLine(SaturateToInt(x), ys[j], SaturateToInt(x + 1), ys[j + 1], 64, 48));
        }
        ASSERT_EQ(Marked(curve), expected) << "trial " << trial << ", left " << left;
    }
}

// A band of columns has exactly the pixels of one vertical line per column,
// clipping included, and a later background box still covers it.
TEST(DrawColumnsTest, AreTheVerticalLinesOfTheirColours) {
    const std::int32_t colors[] = {0, 12, 0x00123456, 9, 15, 3, 0x00ABCDEF};
    const struct {
        int left, top, height;
    } cases[] = {{5, 4, 10}, {-3, -2, 9},         {60, 40, 20},      {-10, 5, 3},
                 {64, 5, 3}, {2, 48, 5},          {2, -20, 5},       {2, 5, 0},
                 {2, 5, -4}, {-2147483647, 0, 5}, {2147483640, 0, 5}};
    PlotCanvas columns(64, 48), lines(64, 48);
    for (const auto& c : cases) {
        columns.Reset(kWhite);
        lines.Reset(kWhite);
        DrawColumns(columns, c.left, c.top, c.height, colors);
        for (int i = 0; i < 7; ++i) {
            const long long x = static_cast<long long>(c.left) + i;
            if (x > 2147483647) break;
            DrawLine(lines, static_cast<int>(x), c.top, static_cast<int>(x), c.top + c.height,
                     colors[i]);
        }
        ASSERT_TRUE(std::equal(columns.pixels(), columns.pixels() + 64 * 48, lines.pixels()))
            << c.left << "," << c.top << " height " << c.height;
    }
    columns.Reset(kWhite);
    DrawColumns(columns, 5, 4, 10, colors);
    DrawBox(columns, 0, 0, 40, 40, 15, 15);
    EXPECT_EQ(Marked(columns), Pixels{});
}

// A fill in the canvas's own background colour writes only where something
// was drawn since the reset; the result is the same as a full fill.
TEST_F(PrimitivesTest, ABackgroundBoxStillCoversWhatWasDrawnUnderIt) {
    canvas.Reset(kWhite);
    DrawLine(canvas, 50, 60, 400, 300, 12);
    DrawLine(canvas, 0, 100, 1023, 100, 12);
    DrawLabel(canvas, 200, 200, 0, 0, "label");  // recorded; no painter draws it here
    DrawBox(canvas, 100, 50, 200, 200, 15, 15);
    for (int y = 50; y <= 248; ++y) {
        for (int x = 100; x <= 298; ++x)
            ASSERT_EQ(canvas.Pixel(x, y), kWhite) << x << "," << y;
    }
    EXPECT_EQ(canvas.Pixel(99, 100), kRed);  // outside the box, as drawn
    EXPECT_EQ(canvas.Pixel(299, 100), kRed);
    EXPECT_EQ(canvas.Pixel(401, 300), kWhite);
    // Reset to another colour: a white box is then a real fill.
    canvas.Reset(kBlack);
    DrawBox(canvas, 10, 10, 5, 5, 15, 15);
    EXPECT_EQ(canvas.Pixel(12, 12), kWhite);
    EXPECT_EQ(canvas.Pixel(9, 9), kBlack);
}

TEST_F(PrimitivesTest, BoxCoversWidthMinusOneByHeightMinusOne) {
    DrawBox(canvas, 10, 20, 5, 4, 15, 0);  // border black, fill white
    Pixels border;
    for (int x = 10; x <= 13; ++x)
        border.insert({x, 20}), border.insert({x, 22});
    border.insert({10, 21});
    border.insert({13, 21});
    EXPECT_EQ(Marked(canvas), border);

    DrawBox(canvas, 10, 10, 1000, 700, 12, 12);
    EXPECT_EQ(canvas.Pixel(10, 10), kRed);
    EXPECT_EQ(canvas.Pixel(1008, 708), kRed);
    EXPECT_EQ(canvas.Pixel(1009, 500), kWhite);
    EXPECT_EQ(canvas.Pixel(500, 709), kWhite);
    EXPECT_EQ(canvas.Pixel(9, 500), kWhite);
    EXPECT_EQ(Marked(canvas).size(), 999u * 699u);

    canvas.Reset(kWhite);
    DrawBox(canvas, 10, 10, 1, 50, 0, 0);  // one pixel wide covers nothing
    DrawBox(canvas, 10, 10, 50, 1, 0, 0);
    DrawBox(canvas, -100, 10, 50, 50, 0, 0);  // wholly outside
    DrawBox(canvas, 2000, 10, 50, 50, 0, 0);
    EXPECT_TRUE(Marked(canvas).empty());
    DrawBox(canvas, -5, -5, 8, 8, 12, 0);  // cut by the corner: border outside, fill inside
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    EXPECT_EQ(canvas.Pixel(1, 1), 0x000000u);
    EXPECT_EQ(canvas.Pixel(2, 0), kWhite);
}

TEST_F(PrimitivesTest, GridFillsTheInteriorDotsInnerLinesAndFramesIt) {
    canvas.Reset(0x123456);
    DrawGrid(canvas, 120, 450, 10, 60, 8, 50, 0, 15);
    // Interior white, dotted inner lines over it: every other pixel from the top.
    EXPECT_EQ(canvas.Pixel(121, 51), kWhite);
    EXPECT_EQ(canvas.Pixel(719, 449), kWhite);
    for (int x = 180; x <= 660; x += 60) {
        EXPECT_EQ(canvas.Pixel(x, 52), kBlack) << x;
        EXPECT_EQ(canvas.Pixel(x, 53), kWhite) << x;
        EXPECT_EQ(canvas.Pixel(x, 448), kBlack) << x;
    }
    for (int y = 100; y <= 400; y += 50) {
        EXPECT_EQ(canvas.Pixel(122, y), kBlack) << y;
        EXPECT_EQ(canvas.Pixel(123, y), kWhite) << y;
    }
    EXPECT_EQ(canvas.Pixel(150, 75), kWhite);  // no line between the grid lines
    // Solid border, corner (right, top) unset, corner (right, bottom) set.
    for (int x = 120; x < 720; ++x) {
        ASSERT_EQ(canvas.Pixel(x, 50), kBlack) << x;
        ASSERT_EQ(canvas.Pixel(x, 450), kBlack) << x;
    }
    for (int y = 51; y <= 450; ++y) {
        ASSERT_EQ(canvas.Pixel(120, y), kBlack) << y;
        ASSERT_EQ(canvas.Pixel(720, y), kBlack) << y;
    }
    EXPECT_EQ(canvas.Pixel(720, 50), 0x123456u);
    EXPECT_EQ(canvas.Pixel(721, 300), 0x123456u);
    EXPECT_EQ(canvas.Pixel(300, 451), 0x123456u);
}

TEST_F(PrimitivesTest, GridWithOneColumnAndOneRowHasNoInnerLines) {
    DrawGrid(canvas, 100, 200, 1, 50, 1, 40, 0, 15);
    for (int x = 101; x < 150; ++x) {
        for (int y = 161; y < 200; ++y)
            ASSERT_EQ(canvas.Pixel(x, y), kWhite) << x << "," << y;
    }
    EXPECT_EQ(canvas.Pixel(100, 180), kBlack);
    EXPECT_EQ(canvas.Pixel(150, 180), kBlack);
}

TEST_F(PrimitivesTest, LabelsAreRecordedWithTheAlignmentInEffect) {
    DrawLabel(canvas, 400, 20, 0, 1, "centred");
    DrawLabel(canvas, 10, 30, 12, 3, "keeps centre");
    DrawLabel(canvas, 110, 50, 0, 2, "right");
    DrawLabel(canvas, 110, 70, 0, 7, "keeps right");
    DrawLabel(canvas, 5, 5, 0, 0, "left");
    ASSERT_EQ(canvas.labels.size(), 5u);
    EXPECT_EQ(canvas.labels[0].align, 1);
    EXPECT_EQ(canvas.labels[1].align, 1);
    EXPECT_EQ(canvas.labels[1].rgb, kRed);
    EXPECT_EQ(canvas.labels[1].text, "keeps centre");
    EXPECT_EQ(canvas.labels[2].align, 2);
    EXPECT_EQ(canvas.labels[3].align, 2);
    EXPECT_EQ(canvas.labels[4].align, 0);
    EXPECT_EQ(canvas.labels[2].x, 110);
    EXPECT_EQ(canvas.labels[2].y, 50);
}

TEST_F(PrimitivesTest, NoticesAreRecordedOnTheCanvas) {
    RecordNotice(canvas, "Data Length <4096");
    EXPECT_EQ(canvas.notices, std::vector<std::string>{"Data Length <4096"});
    EXPECT_TRUE(canvas.labels.empty());
    canvas.Reset(kWhite);
    EXPECT_TRUE(canvas.notices.empty());
}

}  // namespace
}  // namespace kelvane
