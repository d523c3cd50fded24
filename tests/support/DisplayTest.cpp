/*
 * Test helpers that set the instrument's display mode, redraw into the off-screen view, and then
 * read back what the canvas holds: labels found by exact position, and columns scanned for pure
 * red pixels.
 */
#include "support/DisplayTest.h"

namespace kelvane::test {

void DisplayTest::Draw(int mode) {
    // The mode goes into the shared instrument before the redraw, because the drawing reads it
    // from there.
    instrument.displayMode = mode;
    RedrawView(&view);
}

const PlotLabel* DisplayTest::LabelAt(int x, int y) const {
    for (const PlotLabel& label : view.canvas().labels) {
        if (label.x == x && label.y == y) return &label;
    }
    return nullptr;
}

std::string DisplayTest::TextAt(int x, int y) const {
    const PlotLabel* label = LabelAt(x, y);
    // The placeholder makes a missing label show up as readable text in an EXPECT_EQ failure.
    return label != nullptr ? label->text : "(none)";
}

void DisplayTest::ExpectLabels(const std::vector<Label>& expected) const {
    for (const Label& label : expected) {
        EXPECT_EQ(TextAt(label.x, label.y), label.text) << "at (" << label.x << ", " << label.y << ")";
    }
}

std::vector<int> DisplayTest::RedRows(int x, int from, int to) const {
    std::vector<int> rows;
    for (int y = from; y < to; ++y) {
        if (view.canvas().Pixel(x, y) == 0xFF0000) rows.push_back(y);
    }
    return rows;
}

}  // namespace kelvane::test
