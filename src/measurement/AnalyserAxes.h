#pragma once

#include <string>

namespace kelvane {

class PlotCanvas;

// A frequency scale between two pixel positions `from` (at `low` Hz) and `to`
// (at `high` Hz): linear, or logarithmic (then low > 0). Left to right on the
// analyser, bottom to top on the spectrogram.
struct FrequencyScale {
    double low = 0, high = 1;
    bool log = false;
    int from = 0, to = 1;

    double Position(double frequency) const;
    double FrequencyAt(double position) const;
};

// The scale of the analyser's settings: 0 .. sampleRate/2 linear, or from
// 10 Hz (or the first line above 0, if higher) to sampleRate/2 in decades.
FrequencyScale AnalyserFrequencyScale(bool log, double sampleRate, int size, int from, int to);

// The round step (1, 2 or 5 times a power of ten) that cuts `span` into at
// most `parts` parts.
double RoundStep(double span, int parts);

// "0", "500", "2k", "12.5k": a frequency as its axis labels it.
std::string FrequencyLabel(double frequency);

// Grid lines across a horizontal frequency scale between rows top and bottom
// (dotted; the decades' subdivisions in silver) and their labels under it.
void DrawFrequencyGrid(PlotCanvas& canvas, const FrequencyScale& scale, int top, int bottom);

// A level axis: topDb at row `top`, topDb - rangeDb at row `bottom`.
struct LevelRange {
    double topDb = 0, rangeDb = 140;
    int top = 0, bottom = 1;

    double Y(double level) const;  // the row of a level, held to the range (-inf: bottom)
};

// Dotted lines at a round step of dB between columns left and right, their
// values right-aligned left of the plot, and the unit above them.
void DrawLevelGrid(PlotCanvas& canvas, const LevelRange& range, int left, int right,
                   const std::string& unit);

}  // namespace kelvane
