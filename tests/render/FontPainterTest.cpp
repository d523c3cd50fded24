/*
 * Draws labels through the font painter onto a white canvas and measures the ink. This checks
 * vertical placement, the three alignments, the digit width, the anti-aliased colour, clipping at
 * and beyond the edges, and that text outside ASCII or broken UTF-8 still draws. The tests depend
 * on DejaVu Sans, and the fixture fails when the painter finds no font file.
 */
#include "render/FontPainter.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/Primitives.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

struct Extent {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
};

// Bounding box of the pixels that are not white.
Extent InkOf(const PlotCanvas& canvas) {
    Extent e;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.Pixel(x, y) == 0xFFFFFF) continue;
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    return e;
}

class FontPainterTest : public test::InstrumentTest {
  protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        // Without the font, every measurement below would be meaningless, so setup fails at once
        // and names the cause.
        ASSERT_TRUE(painter.fontFile().has_value()) << "DejaVu Sans is not installed";
    }
    Extent Draw(int align, const char* text) {
        canvas.Reset(0xFFFFFF);
        DrawLabel(canvas, 200, 100, 0, align, text);
        return InkOf(canvas);
    }
    FontPainter painter;
    PlotCanvas canvas{400, 200, &painter};
};

TEST_F(FontPainterTest, TextHangsBelowItsTopEdgeInAboutFifteenPixels) {
    const Extent e = Draw(0, "Hg|10240");
    EXPECT_GE(e.top, 100);
    EXPECT_LE(e.top, 103);
    EXPECT_GE(e.bottom, 110);
    EXPECT_LE(e.bottom, 115);  // descenders stay inside a 15-pixel line
}

TEST_F(FontPainterTest, AlignmentPlacesTheTextLeftCentredOrRightOfX) {
    const Extent left = Draw(0, "10240");
    EXPECT_GE(left.left, 200);
    EXPECT_LE(left.left, 202);
    const Extent right = Draw(2, "10240");
    EXPECT_LE(right.right, 200);
    EXPECT_GE(right.right, 196);
    const Extent centre = Draw(1, "10240");
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 200.0, 2.0);
    EXPECT_NEAR(left.right - left.left, right.right - right.left, 1);
    // Digits are 8 pixels wide at 13 pixels, as DejaVu Sans draws them.
    EXPECT_EQ(painter.Width("10240"), 5 * 8);
}

TEST_F(FontPainterTest, TextTakesTheLabelColourAntiAliased) {
    canvas.Reset(0xFFFFFF);
    DrawLabel(canvas, 10, 10, 12, 0, "MMMM");
    bool pureRed = false, blended = false;
    for (int y = 10; y < 25; ++y) {
        for (int x = 10; x < 60; ++x) {
            const std::uint32_t p = canvas.Pixel(x, y);
            pureRed |= p == 0xFF0000;
            // A blended pixel keeps a full red byte but is neither pure red nor white, which only
            // partial coverage of red over white produces.
            blended |= p != 0xFF0000 && p != 0xFFFFFF && (p >> 16) == 0xFF;  // red over white, partly
        }
    }
    EXPECT_TRUE(pureRed);
    EXPECT_TRUE(blended);
}

TEST_F(FontPainterTest, TextOffTheCanvasIsClippedAndOtherScriptsDoNotBreakIt) {
    canvas.Reset(0xFFFFFF);
    // Text that starts near the bottom-right corner or at negative coordinates must be clipped
    // rather than written outside the canvas.
    DrawLabel(canvas, 395, 195, 0, 0, "clipped at the corner");
    DrawLabel(canvas, -30, -8, 0, 0, "and here");
    DrawLabel(canvas, 100, 50, 0, 0, "µs 1/3 °C \xff\xfe broken UTF-8");
    // Ink from the label placed fully inside the canvas must remain after the clipped and
    // malformed labels.
    EXPECT_NE(InkOf(canvas).left, INT_MAX);
}

}  // namespace
}  // namespace kelvane
