#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class PlotCanvas;

// The size of the instrument's picture: every display draws on a canvas of
// this size, which the window scales to its view and the CLI writes as is.
inline constexpr int CanvasWidth = 1024;
inline constexpr int CanvasHeight = 720;

// Draws label text onto a canvas with a real font engine. The core only records
// labels; a painter from the platform layer puts their pixels on the raster.
class LabelPainter {
  public:
    virtual ~LabelPainter() = default;
    // Draws `text` `pixels` high (the labels are 13) with its top edge at y;
    // align 0 left of x, 1 centred on x, 2 right of x. `rgb` is 0xRRGGBB.
    virtual void PaintText(PlotCanvas& canvas, int x, int y, std::uint32_t rgb, int align,
                           std::string_view text, int pixels) = 0;
};

// The data of a display that writes a table of its own for "Data copy" (a
// header line naming the columns, then tab-separated rows) instead of the
// curve table. It is kept as values and written out only when asked for.
class DataTable {
  public:
    virtual ~DataTable() = default;
    virtual std::string Text() const = 0;
};

struct PlotLabel {
    int x;
    int y;
    int align;  // the alignment in effect: 0 left, 1 centre, 2 right
    std::uint32_t rgb;
    std::string text;
    int pixels = 13;  // the text's size
};

// Where a plot shows what: a display records each plot area it draws with
// its axes, so the value under the cursor can be read (in the window's
// read-out, kelvane-cli --axes and the tests) without display code outside
// the displays. The area's edges map linearly to the axis values; `marks`
// are the points of a curve (spectrum lines, octave bands), of which the
// read-out names the nearest.
struct PlotAxes {
    int left = 0, top = 0, right = 0, bottom = 0;  // the area, edges inclusive
    double xLeft = 0, xRight = 0;                  // abscissa at the left and right edges
    bool xLog = false;                             // the abscissa is logarithmic (xLeft > 0)
    double yBottom = 0, yTop = 0;                  // ordinate at the bottom and top edges
                                                   // (equal: a strip without a scale)
    bool yLog = false;                             // the ordinate is logarithmic (yBottom > 0)
    const char* xName = "";                        // "f", "t", "band" ...
    const char* xUnit = "";                        // "Hz", "s" or ""
    const char* yName = "";                        // "level", "y" ...
    const char* yUnit = "";                        // "dB" or ""
    std::vector<double> markX, markValue;          // a curve's points
    std::vector<std::string> markNames;            // their names ("1k Hz"); empty: by x
    // Named curves over the same markX ("CH1", "CH2"), read out together in
    // place of markValue.
    struct Series {
        std::string name;
        std::vector<double> values;
    };
    std::vector<Series> markSeries;
    // A picture of values (a spectrogram): one per pixel of the area, row by
    // row from (left, top), NaN where there is none; read out as
    // "cellName = value cellUnit".
    std::shared_ptr<const std::vector<float>> cells;
    const char* cellName = "";
    const char* cellUnit = "";
};

// The raster every display draws on: RGB32 pixels (0xFFRRGGBB, the layout of
// QImage::Format_RGB32), origin at the top left, y downwards, one unit per
// pixel. Pixels outside the raster are clipped. It also keeps the text
// alignment the last label set, a record of every label drawn and of every
// plot area with its axes, and the notices a display has for the user (shown by the front end once the image
// is presented, so no message box ever opens in the middle of a redraw).
class PlotCanvas {
  public:
    PlotCanvas(int width, int height, LabelPainter* painter = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* pixels() const { return pixels_.data(); }

    // 0xRRGGBB of the pixel, or 0 outside the raster.
    std::uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t rgb) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            Note(y, x, x);
            pixels_[static_cast<std::size_t>(y) * width_ + x] = 0xFF000000u | rgb;
        }
    }
    // Row y for writing columns from..to (inclusive, on the raster), which
    // are noted as drawn.
    std::uint32_t* WritableRow(int y, int from, int to) {
        Note(y, from, to);
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    // Sets columns from..to of row y (clipped to the raster) to `rgb`. Where
    // the row still holds the colour of the last Reset, only the part drawn
    // on since is written: the rest already has that colour.
    void FillRow(int y, int from, int to, std::uint32_t rgb);
    // Starts a fresh drawing: every pixel `rgb`, no labels, no notices, left
    // alignment. Pixels not drawn on since a Reset to the same colour hold it
    // already, so only the drawn spans are painted over: a redraw pays for
    // what the last one drew, not for the whole raster.
    void Reset(std::uint32_t rgb);
    // Every pixel `rgb`, written one by one whatever they hold: a full clear
    // (the yardstick redraw costs are measured against).
    void Fill(std::uint32_t rgb);

    LabelPainter* painter() const { return painter_; }
    int textAlign = 0;
    std::vector<PlotLabel> labels;
    std::vector<std::string> notices;
    std::vector<PlotAxes> axes;
    // The table of a display that writes its own data; none for the others.
    std::shared_ptr<const DataTable> dataTable;
    // Places a click runs a command at (a meter's clip light).
    struct Hotspot {
        int left, top, right, bottom;  // edges inclusive
        int command;
    };
    std::vector<Hotspot> hotspots;
    // The command of the hotspot at (x, y); 0 where there is none.
    int CommandAt(int x, int y) const;

  private:
    // Widens the span of row y that has been drawn on since the last Reset.
    void Note(int y, int from, int to) {
        Span& span = drawn_[static_cast<std::size_t>(y)];
        if (from < span.from) span.from = from;
        if (to > span.to) span.to = to;
    }

    struct Span {
        int from, to;  // empty while from > to
    };
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::vector<Span> drawn_;       // per row: the columns drawn on since Reset
    std::uint32_t background_;      // the colour of the last Reset
    LabelPainter* painter_;
};

}  // namespace kelvane
