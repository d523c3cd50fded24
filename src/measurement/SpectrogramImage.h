#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "measurement/AnalyserAxes.h"

namespace kelvane {

class PlotCanvas;

// One time slice of a spectrogram: the level (dB) of each line 0..n/2.
using LevelColumn = std::shared_ptr<const std::vector<float>>;

// Where a spectrogram is painted: `scale` runs from the area's bottom row
// (its low frequency) to its top row.
struct SpectrogramArea {
    int left = 0, top = 0, width = 1, height = 1;
    FrequencyScale scale;
    double lineSpacing = 1;             // Hz between lines
    double bottomDb = -140, topDb = 0;  // the colour scale
};

// The columns each pixel column shows: [first, end) of `count` columns
// stretched over `width` pixels (several columns to a pixel keep their
// highest level).
std::vector<std::pair<int, int>> StretchedColumns(int count, int width);

// Which columns a pixel column shows: the first and last (by identity; the
// painting keeps them alive, so an address is never another column's) and how
// many; a count of 0 for none.
struct ShownColumns {
    const void* first = nullptr;
    const void* last = nullptr;
    int count = 0;
    bool operator==(const ShownColumns&) const = default;
};

// A painted spectrogram kept for the next painting of the same area: the
// columns painted, what each pixel column showed, its pixels and its levels.
struct SpectrogramPainting {
    std::vector<double> areaKey;  // the area and colour scale painted
    std::vector<LevelColumn> columns;
    std::vector<ShownColumns> shown;
    std::vector<std::uint32_t> pixels;
    std::shared_ptr<const std::vector<float>> cells;
};

// Paints the columns into the area: pixel column x shows the columns
// spans[x] (none: white), each pixel row the highest level of the lines in
// its frequency span (or the nearest line where lines are sparser than
// rows), coloured by LevelColor. Returns the level of every pixel (NaN where
// none), for the read-out. With `kept`, a painting of the same columns is
// reused, and one whose columns have moved left (a scrolling history) is
// moved and only its new columns painted.
std::shared_ptr<const std::vector<float>> PaintSpectrogram(
    PlotCanvas& canvas, const SpectrogramArea& area, std::span<const LevelColumn> columns,
    std::span<const std::pair<int, int>> spans, SpectrogramPainting* kept = nullptr);

// The colour scale beside a spectrogram: a bar from bottomDb to topDb between
// rows top and bottom at columns left..left+19, its values at a round step of
// dB right of it and `unit` above.
void DrawColourBar(PlotCanvas& canvas, int left, int top, int bottom, double bottomDb, double topDb,
                   const char* unit);

}  // namespace kelvane
