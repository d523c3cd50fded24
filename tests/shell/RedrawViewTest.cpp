#include "shell/RedrawView.h"

#include <gtest/gtest.h>

#include "core/InstrumentState.h"
#include "support/Instrument.h"

namespace kelvane {
namespace {

using RedrawViewTest = test::InstrumentTest;

std::size_t CountNotWhite(const PlotCanvas& canvas) {
    std::size_t count = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x)
            count += canvas.Pixel(x, y) != 0xFFFFFF;
    }
    return count;
}

TEST_F(RedrawViewTest, ClearsToWhiteAndRunsTheDisplayOfTheMode) {
    OffscreenView view(1024, 720);
    view.OffscreenCanvas().Reset(0x00FF00);
    RedrawView(&view);
    EXPECT_EQ(view.canvas().Pixel(1015, 715), 0xFFFFFFu);  // outside the display area
    EXPECT_EQ(view.canvas().Pixel(500, 250), 0xFF0000u);   // the zero signal's line
    EXPECT_EQ(view.canvas().labels.front().text, "WaveForm of Channel 1");
    EXPECT_EQ(instrument.plotCanvas, nullptr);  // no canvas outlives the redraw
}

TEST_F(RedrawViewTest, ModesOutsideTheTableLeaveTheBackground) {
    OffscreenView view(640, 480);
    for (int mode : {-1, 17, 1000}) {
        instrument.displayMode = mode;
        instrument.copyColumnCount = 5;
        RedrawView(&view);
        EXPECT_EQ(CountNotWhite(view.canvas()), 0u) << mode;
        EXPECT_TRUE(view.canvas().labels.empty());
        EXPECT_EQ(instrument.copyColumnCount, 5);
    }
}

TEST_F(RedrawViewTest, DrawsOnlyWhatFitsASmallView) {
    OffscreenView view(300, 200);
    RedrawView(&view);
    EXPECT_EQ(view.canvas().Pixel(201, 175), 0xFFFFFFu);
    EXPECT_EQ(view.canvas().Pixel(120, 100), 0x000000u);  // the grid's left border
}

TEST(RedrawViewNullTest, ARequestWithoutAViewIsSkipped) {
    RedrawView(nullptr);
    EXPECT_EQ(instrument.plotCanvas, nullptr);
}

}  // namespace
}  // namespace kelvane
