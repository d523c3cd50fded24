#pragma once

#include <string>
#include <vector>

#include "shell/RedrawView.h"
#include "support/Instrument.h"

namespace kelvane::test {

// A test of display routines: draws through RedrawView onto a 1024 x 720
// off-screen view and reads labels and red curve pixels back.
class DisplayTest : public InstrumentTest {
  protected:
    void Draw(int mode);
    // The label drawn at (x, y), or nullptr.
    const PlotLabel* LabelAt(int x, int y) const;
    // Its text, or "(none)".
    std::string TextAt(int x, int y) const;
    // Expects each text at its position; every mismatch is reported.
    struct Label {
        int x, y;
        std::string text;
    };
    void ExpectLabels(const std::vector<Label>& expected) const;
    // Rows from..to-1 of column x that are pure red.
    std::vector<int> RedRows(int x, int from = 0, int to = 720) const;

    OffscreenView view{1024, 720};
};

}  // namespace kelvane::test
