#include "core/PlotCanvas.h"

#include <gtest/gtest.h>

#include "core/Primitives.h"

namespace kelvane {
namespace {

// Every pixel of `canvas` equals `rgb`.
testing::AssertionResult AllPixels(const PlotCanvas& canvas, std::uint32_t rgb) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.Pixel(x, y) != rgb) {
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << canvas.Pixel(x, y);
            }
        }
    }
    return testing::AssertionSuccess();
}

// A reset to the colour of the last one paints over only what was drawn since,
// and leaves the same picture as a full clear, whatever drew on it.
TEST(PlotCanvasTest, AResetLeavesNothingOfWhatWasDrawn) {
    PlotCanvas canvas(64, 48);
    for (int round = 0; round < 3; ++round) {
        canvas.Reset(0xFFFFFF);
        EXPECT_TRUE(AllPixels(canvas, 0xFFFFFF)) << "round " << round;
        DrawLine(canvas, -10, 3 + round, 80, 40, 0x0000FF);
        DrawBox(canvas, 5, 5, 20 + round, 10, 0x00FF00, 0xFF0000);
        canvas.SetPixel(63, 47, 0x123456);
        canvas.FillRow(20, -5, 100, 0xABCDEF);
        canvas.FillRow(21, 0, 63, 0xFFFFFF);  // the background's own colour
    }
    canvas.Reset(0x000000);  // another colour: every pixel
    EXPECT_TRUE(AllPixels(canvas, 0x000000));
    DrawLine(canvas, 0, 0, 63, 47, 0xFFFFFF);
    canvas.Reset(0x000000);
    EXPECT_TRUE(AllPixels(canvas, 0x000000));
    canvas.Fill(0x00FF00);
    EXPECT_TRUE(AllPixels(canvas, 0x00FF00));
}

}  // namespace
}  // namespace kelvane
