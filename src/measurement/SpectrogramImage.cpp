/*
 * Turns columns of levels per frequency line into the pixels of a rectangular area. Pixel rows map
 * to ranges of lines through the area's frequency scale, and pixel columns map to ranges of
 * columns through spans. Each pixel takes the highest level in its block. A kept painting is
 * matched on the area's geometry, scale, dB range and line count. It is redrawn as it is when the
 * same columns are shown, or shifted left when they have scrolled, so that only the new columns on
 * the right are painted. A colour bar with labelled level ticks is drawn alongside.
 */
#include "measurement/SpectrogramImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Numeric.h"
#include "core/Primitives.h"
#include "measurement/ColorMap.h"

namespace kelvane {

namespace {

// Marks the cells of pixel columns that show no slice.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// The lines each pixel row shows, from the top row down: [first, last].
std::vector<std::pair<int, int>> RowLines(const SpectrogramArea& area, int lines) {
    std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(area.height));
    const int bottom = area.top + area.height - 1;
    for (int r = 0; r < area.height; ++r) {
        const int y = area.top + r;
        // Row y covers positions y - 0.5 .. y + 0.5; the frequency rises upwards.
        const double high = area.scale.FrequencyAt(y - 0.5) / area.lineSpacing;
        const double low = area.scale.FrequencyAt(y + 0.5) / area.lineSpacing;
        int first = static_cast<int>(std::ceil(std::max(low, 0.0)));
        int last = static_cast<int>(std::floor(std::min(high, lines - 1.0)));
        // A row narrower than one line spacing may hold no whole line. For example, with 10 Hz
        // lines, a row covering 12..18 Hz gives first 2 and last 1, so the nearest line to its
        // middle is used instead (1.5 rounds to 2).
        if (first > last) {
            const double middle = area.scale.FrequencyAt(y) / area.lineSpacing;
            first = last = std::clamp(static_cast<int>(std::lround(middle)), 0, lines - 1);
        }
        if (y == bottom && area.scale.low == 0) first = 0;
        rows[static_cast<std::size_t>(r)] = {first, last};
    }
    return rows;
}

}  // namespace

std::vector<std::pair<int, int>> StretchedColumns(int count, int width) {
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(std::max(width, 0)));
    for (int x = 0; x < width; ++x) {
        // The products are computed in long long so that x * count cannot overflow int. Each pixel
        // gets at least one column. For example, 3 columns over 5 pixels give
        // {0,1},{0,1},{1,2},{1,2},{2,3}, and 10 columns over 4 pixels give
        // {0,2},{2,5},{5,7},{7,10}.
        const int first = static_cast<int>(static_cast<long long>(x) * count / width);
        const int end = static_cast<int>(static_cast<long long>(x + 1) * count / width);
        spans[static_cast<std::size_t>(x)] = {first, std::max(end, first + 1)};
    }
    return spans;
}

namespace {

// What each pixel column shows.
std::vector<ShownColumns> ShownBy(std::span<const LevelColumn> columns,
                                  std::span<const std::pair<int, int>> spans, std::size_t width) {
    std::vector<ShownColumns> shown(width);
    for (std::size_t x = 0; x < width && x < spans.size(); ++x) {
        const auto [first, end] = spans[x];
        // A span that is empty or out of range leaves the pixel at its default entry.
        if (first < 0 || first >= end || end > static_cast<int>(columns.size())) continue;
        shown[x] = {columns[static_cast<std::size_t>(first)].get(),
                    columns[static_cast<std::size_t>(end - 1)].get(), end - first};
    }
    return shown;
}

// How far the kept painting's columns have moved left to give `shown`: the
// shift (0: the same painting), or -1 when it shows other columns.
int ShiftFrom(const std::vector<ShownColumns>& kept, const std::vector<ShownColumns>& shown) {
    const std::size_t width = shown.size();
    if (kept.size() != width) return -1;
    for (const ShownColumns& s : shown) {
        // Columns are told apart only by their first and last pointers and their count, so a null
        // pointer there forces a full repaint.
        if (s.count > 0 && (s.first == nullptr || s.last == nullptr)) return -1;  // no identity
    }
    // Shifts are tried from the smallest up. When one new slice scrolls in at the right, the old
    // pictures match at shift 1.
    for (std::size_t shift = 0; shift < width; ++shift) {
        bool same = true;
        for (std::size_t x = 0; x + shift < width && same; ++x)
            same = shown[x] == kept[x + shift];
        if (same) return static_cast<int>(shift);
    }
    return -1;
}

}  // namespace

std::shared_ptr<const std::vector<float>> PaintSpectrogram(
    PlotCanvas& canvas, const SpectrogramArea& area, std::span<const LevelColumn> columns,
    std::span<const std::pair<int, int>> spans, SpectrogramPainting* kept) {
    const auto width = static_cast<std::size_t>(area.width);
    const auto height = static_cast<std::size_t>(area.height);
    auto cells = std::make_shared<std::vector<float>>(width * height, kNone);
    std::vector<std::uint32_t> pixels(width * height, 0xFFFFFF);
    // With nothing to show, the area is drawn blank and the kept painting is reset, so the next
    // call paints from scratch.
    if (columns.empty() || !columns.front() || columns.front()->empty()) {
        DrawPixels(canvas, area.left, area.top, area.width, area.height, pixels);
        if (kept != nullptr) *kept = SpectrogramPainting();
        return cells;
    }
    // The line count comes from the first column. Shorter columns are bounded by their own size
    // when rows are read.
    const int lines = static_cast<int>(columns.front()->size());

    // A kept painting of the same area: reused as it is, or moved left.
    const std::vector<double> areaKey = {static_cast<double>(area.left),
                                         static_cast<double>(area.top),
                                         static_cast<double>(width),
                                         static_cast<double>(height),
                                         area.scale.low,
                                         area.scale.high,
                                         static_cast<double>(area.scale.log),
                                         static_cast<double>(area.scale.from),
                                         static_cast<double>(area.scale.to),
                                         area.lineSpacing,
                                         area.bottomDb,
                                         area.topDb,
                                         static_cast<double>(lines)};
    const std::vector<ShownColumns> shown = ShownBy(columns, spans, width);
    std::size_t paintFrom = 0;
    if (kept != nullptr && kept->areaKey == areaKey && kept->cells) {
        const int shift = ShiftFrom(kept->shown, shown);
        // The same columns at the same place: the kept pixels and the very same cell vector are
        // returned without repainting.
        if (shift == 0) {
            DrawPixels(canvas, area.left, area.top, area.width, area.height, kept->pixels);
            return kept->cells;
        }
        if (shift > 0) {
            const auto moved = static_cast<std::size_t>(shift);
            for (std::size_t r = 0; r < height; ++r) {
                const std::size_t row = r * width;
                // Each row drops its leftmost `moved` pixels and cells. Only the last `moved`
                // columns are then painted; with a width of 811 and a shift of 1, that is x = 810
                // alone.
                std::copy(kept->pixels.begin() + static_cast<std::ptrdiff_t>(row + moved),
                          kept->pixels.begin() + static_cast<std::ptrdiff_t>(row + width),
                          pixels.begin() + static_cast<std::ptrdiff_t>(row));
                std::copy(kept->cells->begin() + static_cast<std::ptrdiff_t>(row + moved),
                          kept->cells->begin() + static_cast<std::ptrdiff_t>(row + width),
                          cells->begin() + static_cast<std::ptrdiff_t>(row));
            }
            paintFrom = width - moved;
        }
    }

    const std::vector<std::pair<int, int>> rows = RowLines(area, lines);
    // Each column's rows once, then as many pixel columns as show it.
    std::vector<float> rowLevels(height);
    int madeFor = -1;
    // Caches the last column's row maxima, so pixels that stretch one column over several x
    // compute them once.
    const auto rowsOf = [&](int column) {
        if (column == madeFor) return;
        madeFor = column;
        const std::vector<float>& levels = *columns[static_cast<std::size_t>(column)];
        for (std::size_t r = 0; r < height; ++r) {
            const auto [first, last] = rows[r];
            float best = -std::numeric_limits<float>::infinity();
            for (int k = first; k <= last && k < static_cast<int>(levels.size()); ++k)
                best = std::max(best, levels[static_cast<std::size_t>(k)]);
            rowLevels[r] = best;
        }
    };
    std::vector<float> pixelLevels(height);
    for (std::size_t x = paintFrom; x < width && x < spans.size(); ++x) {
        // Pixel columns that show nothing keep NaN cells and their initial pixels.
        if (shown[x].count == 0) continue;
        const auto [first, end] = spans[x];
        std::fill(pixelLevels.begin(), pixelLevels.end(), -std::numeric_limits<float>::infinity());
        // Several slices in one pixel column merge by their maximum level per row.
        for (int c = first; c < end; ++c) {
            if (!columns[static_cast<std::size_t>(c)]) continue;
            rowsOf(c);
            for (std::size_t r = 0; r < height; ++r)
                pixelLevels[r] = std::max(pixelLevels[r], rowLevels[r]);
        }
        for (std::size_t r = 0; r < height; ++r) {
            (*cells)[r * width + x] = pixelLevels[r];
            pixels[r * width + x] =
                LevelColor(LevelStep(pixelLevels[r], area.bottomDb, area.topDb));
        }
    }
    DrawPixels(canvas, area.left, area.top, area.width, area.height, pixels);
    if (kept != nullptr) {
        *kept = {areaKey, std::vector<LevelColumn>(columns.begin(), columns.end()), shown,
                 std::move(pixels), cells};
    }
    return cells;
}

void DrawColourBar(PlotCanvas& canvas, int left, int top, int bottom, double bottomDb, double topDb,
                   const char* unit) {
    const int height = bottom - top + 1;
    // A zero or negative height draws nothing.
    if (height <= 0) return;
    std::vector<std::uint32_t> bar(static_cast<std::size_t>(20 * height));
    for (int r = 0; r < height; ++r) {
        // Each bar row takes the level at its centre, falling from topDb at the top. For example,
        // with 0..-100 dB over 560 rows, row 0 shows about -0.09 dB.
        const double level = topDb - (topDb - bottomDb) * (r + 0.5) / height;
        std::fill_n(bar.begin() + 20 * r, 20, LevelColor(LevelStep(level, bottomDb, topDb)));
    }
    DrawPixels(canvas, left, top, 20, height, bar);
    const LevelRange range{topDb, topDb - bottomDb, top, bottom};
    const double step = RoundStep(topDb - bottomDb, 10);
    // Ticks start at the first multiple of the step at or above bottomDb. The 1e-9 lets rounding
    // still admit topDb itself; with a step of 10 over -100..0, that gives eleven ticks.
    for (double level = std::ceil(bottomDb / step) * step; level <= topDb + 1e-9; level += step) {
        const int y = RoundToInt(range.Y(level));
        DrawLine(canvas, left + 20, y, left + 24, y, Black);
        DrawLabel(canvas, left + 27, y - 7, Black, 0, Format("%g", level));
    }
    DrawLabel(canvas, left, top - 26, Black, 0, unit);
}

}  // namespace kelvane
