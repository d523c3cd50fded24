#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/PlotCanvas.h"

namespace kelvane {

// The four drawing primitives of every display, and the records a display
// leaves on its canvas. Colours are palette indices 0..15 or packed colours
// 0x00BBGGRR.

// The palette's sixteen colours, by index.
enum PaletteIndex : std::int32_t {
    Black = 0,
    Navy = 1,
    Green = 2,  // (4, 150, 92)
    Teal = 3,
    Maroon = 4,
    Purple = 5,
    Olive = 6,  // (128, 128, 64)
    Silver = 7,
    Grey = 8,
    Blue = 9,
    Lime = 10,
    Cyan = 11,
    Red = 12,
    Magenta = 13,
    LightYellow = 14,  // (255, 255, 128)
    White = 15,
};

// Packed colour (red in bits 0-7, green 8-15, blue 16-23) of palette index
// 0..15; any other value is returned unchanged.
std::int32_t PaletteColor(std::int32_t index);

// Solid one-pixel line from (x1,y1) towards (x2,y2); the end point is not set.
void DrawLine(PlotCanvas& canvas, int x1, int y1, int x2, int y2, std::int32_t color);

// A dotted one-pixel line from (x1,y1) towards (x2,y2): the pixels of
// DrawLine's line at every other step from the first, as DrawGrid dots its
// inner lines.
void DrawDottedLine(PlotCanvas& canvas, int x1, int y1, int x2, int y2, std::int32_t color);

// A curve of unit steps: the pixels of DrawLine(x(j), ys[j], x(j+1), ys[j+1])
// for each j, where x(j) is left + j held to the int range.
void DrawPolyline(PlotCanvas& canvas, long long left, std::span<const int> ys, std::int32_t color);

// A band of vertical lines, one colour each: column left+i gets the pixels of
// DrawLine(left+i, top, left+i, top+height, colors[i]) (rows top..top+height-1
// for a positive height), drawn row by row.
void DrawColumns(PlotCanvas& canvas, int left, int top, int height, std::span<const std::int32_t> colors);

// A block of pixels: `rgb` holds width x height colours 0xRRGGBB row by row,
// drawn from (left, top) and clipped to the raster.
void DrawPixels(PlotCanvas& canvas, int left, int top, int width, int height,
                std::span<const std::uint32_t> rgb);

// Filled rectangle with a one-pixel border covering columns left..left+width-2
// and rows top..top+height-2.
void DrawBox(PlotCanvas& canvas, int left, int top, int width, int height,
             std::int32_t fillColor, std::int32_t borderColor);

// Plot area with its bottom-left corner at (left, bottom): a filled interior,
// dotted inner grid lines and a solid border whose corner (right, top) is left
// unset.
void DrawGrid(PlotCanvas& canvas, int left, int bottom, int columns, int columnWidth, int rows,
              int rowHeight, std::int32_t lineColor, std::int32_t fillColor);

// Text with its top edge at y: align 0 left of x, 1 centred, 2 right of x; any
// other value keeps the alignment of the previous label.
void DrawLabel(PlotCanvas& canvas, int x, int y, std::int32_t color, int align,
               std::string_view text);

// The same in type `pixels` high (DrawLabel's is 13): large read-outs.
void DrawSizedLabel(PlotCanvas& canvas, int x, int y, std::int32_t color, int align,
                    std::string_view text, int pixels);

// Records a message for the user on the canvas. Display routines tell the
// user things this way; the front end shows the notices after the image is
// presented, so no message box opens in the middle of a redraw.
void RecordNotice(PlotCanvas& canvas, std::string_view text);

// Records a plot area and its axes on the canvas.
void RecordAxes(PlotCanvas& canvas, PlotAxes axes);

// 0xRRGGBB raster value of a colour argument.
std::uint32_t RgbOf(std::int32_t color);

}  // namespace kelvane
