#include "shell/RedrawView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "core/InstrumentState.h"
#include "core/Plot.h"
#include "render/FontPainter.h"
#include "shell/DisplayRegistry.h"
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
}

TEST_F(RedrawViewTest, ModesOutsideTheTableLeaveTheBackground) {
    OffscreenView view(640, 480);
    for (int mode : {-1, DisplayModeCount, 1000}) {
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

// What one display drew: its pixels, labels, read-out areas and curves.
struct Drawing {
    std::vector<std::uint32_t> pixels;
    std::vector<std::string> labels;
    std::vector<std::pair<int, int>> areas;
    std::vector<double> curves;
    int columns = 0;
    std::string data;
    bool operator==(const Drawing&) const = default;
};

Drawing DrawOnce(DisplayRoutine routine) {
    FontPainter painter;
    PlotCanvas canvas(1024, 720, &painter);
    canvas.Reset(0xFFFFFF);
    double table[CopyColumns][CopyRows] = {};
    int columns = 0;
    DisplayMemory memory;
    Plot plot{canvas, {table, columns}, memory};
    routine(plot);
    Drawing drawing;
    drawing.pixels.assign(canvas.pixels(), canvas.pixels() + 1024 * 720);
    for (const PlotLabel& label : canvas.labels)
        drawing.labels.push_back(std::to_string(label.x) + "," + std::to_string(label.y) + " " +
                                 label.text);
    for (const PlotAxes& axes : canvas.axes)
        drawing.areas.emplace_back(axes.left, axes.top);
    drawing.curves.assign(&table[0][0], &table[0][0] + CopyColumns * CopyRows);
    drawing.columns = columns;
    if (canvas.dataTable) drawing.data = canvas.dataTable->Text();
    return drawing;
}

// A display keeps all it draws in its plot: two threads drawing it at once,
// each on its own canvas with its own painter and curve table, get exactly
// what one drawing alone gets.
TEST_F(RedrawViewTest, TwoCanvasesDrawnAtOnceMatchOneDrawnAlone) {
    for (int i = 0; i < ChannelCapacity; ++i) {
        instrument.ch1Samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.3) + (i * 37 % 501));
        instrument.ch2Samples[i] = static_cast<std::int16_t>(6000 * std::cos(i * 0.05));
    }
    instrument.channelView = 3;
    for (const DisplayEntry& display : Displays()) {
        SCOPED_TRACE(display.cliName);
        const Drawing alone = DrawOnce(display.routine);
        // Every display leaves its data: curves in the plot's table (all but
        // the spectrum array, which keeps the last display's), or a table of
        // its own on the canvas.
        EXPECT_TRUE(alone.columns > 0 || !alone.data.empty() || display.mode == SpectrumArray);
        Drawing first, second;
        std::thread a([&] { first = DrawOnce(display.routine); });
        std::thread b([&] { second = DrawOnce(display.routine); });
        a.join();
        b.join();
        EXPECT_TRUE(first == alone);
        EXPECT_TRUE(second == alone);
    }
}

}  // namespace
}  // namespace kelvane
