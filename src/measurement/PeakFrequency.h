#pragma once

#include <span>

namespace kelvane {

// The strongest line of a power spectrum and where the tone that made it
// lies between the lines.
struct SpectrumPeak {
    int line = 0;       // the line with the most power
    double offset = 0;  // the tone's place, in lines from it (-0.5..0.5)
    double power = 0;   // the power at the tone, corrected for where it falls
};

// Finds the strongest line of `power` from line `first` to `last` (-1: to
// the end), and places the
// tone from its two neighbours: the ratio of their powers is the ratio the
// window's transform gives at 1 - offset and 1 + offset lines, solved for the
// offset; the power is that of the line over the window's response at the
// offset (a sine reads its own power wherever it falls). Nothing is
// corrected at the ends of the spectrum or where the neighbours hold no power.
SpectrumPeak FindSpectrumPeak(std::span<const double> power, int window, int first = 1,
                              int last = -1);

}  // namespace kelvane
