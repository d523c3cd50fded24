/*
 * Draws labels through the Qt label painter onto a white canvas and measures the bounding box of
 * the ink. This checks where the text sits below its y, how the three alignments place it about x,
 * and that it takes the label colour.
 */
#include "platform/render/QtLabelPainter.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/Primitives.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

// The inverted limits mean no ink: left stays INT_MAX until a non-white pixel is seen.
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

class QtLabelPainterTest : public test::InstrumentTest {
  protected:
    Extent Draw(int align, const char* text) {
        canvas.Reset(0xFFFFFF);
        CurrentCanvas current(canvas);
        // Every label starts at (200, 100) with colour index 0, so only the alignment and the text
        // change the ink.
        DrawLabel(200, 100, 0, align, text);
        return InkOf(canvas);
    }
    QtLabelPainter painter;
    PlotCanvas canvas{400, 200, &painter};
};

TEST_F(QtLabelPainterTest, TextHangsBelowItsTopEdgeInAboutFifteenPixels) {
    const Extent e = Draw(0, "Hg|10240");
    EXPECT_GE(e.top, 100);
    EXPECT_LE(e.top, 103);
    EXPECT_GE(e.bottom, 110);
    EXPECT_LE(e.bottom, 115);  // descenders stay inside a 15-pixel line
}

TEST_F(QtLabelPainterTest, AlignmentPlacesTheTextLeftCentredOrRightOfX) {
    const Extent left = Draw(0, "10240");
    EXPECT_GE(left.left, 200);
    EXPECT_LE(left.left, 202);
    const Extent right = Draw(2, "10240");
    EXPECT_LE(right.right, 200);
    EXPECT_GE(right.right, 196);
    const Extent centre = Draw(1, "10240");
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 200.0, 2.0);
    // Left and right alignment of the same text must give ink of the same width, within one pixel.
    EXPECT_NEAR(left.right - left.left, right.right - right.left, 1);
}

TEST_F(QtLabelPainterTest, TextTakesTheLabelColour) {
    canvas.Reset(0xFFFFFF);
    CurrentCanvas current(canvas);
    // Colour index 12 must leave at least one pixel of exact 0xFF0000 within the first 15 rows of
    // the text.
    DrawLabel(10, 10, 12, 0, "MMMM");
    bool pureRed = false;
    for (int y = 10; y < 25; ++y) {
        for (int x = 10; x < 60; ++x)
            pureRed |= canvas.Pixel(x, y) == 0xFF0000;
    }
    EXPECT_TRUE(pureRed);
}

}  // namespace
}  // namespace kelvane
