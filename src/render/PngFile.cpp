/*
 * Encodes a canvas as PNG bytes in memory. EncodePng creates the libpng write structures and
 * WriteRows streams the rows into a string through the Append callback. A libpng error jumps back
 * into WriteRows and becomes false, and EncodePng then returns an empty string.
 */
#include "render/PngFile.h"

#include <png.h>

#include <vector>

namespace kelvane {

namespace {

// libpng hands over each chunk of output here, and it is appended to the string set as the io
// pointer.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// Output goes to memory, so there is nothing to flush.
void Flush(png_structp) {}

// The libpng calls. libpng reports an error by jumping back to the setjmp,
// so this function holds nothing that needs destroying and changes only
// what its pointers reach.
bool WriteRows(png_structp png, png_infop info, const PlotCanvas& canvas, std::string* out, png_byte* row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, out, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()), static_cast<png_uint_32>(canvas.height()),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 2);
    png_write_info(png, info);
    for (int y = 0; y < canvas.height(); ++y) {
        const std::uint32_t* pixels = canvas.pixels() + static_cast<std::size_t>(y) * canvas.width();
        for (int x = 0; x < canvas.width(); ++x) {
            // Bits 16 to 23, 8 to 15 and 0 to 7 become R, G and B; the top byte is dropped.
            row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string EncodePng(const PlotCanvas& canvas) {
    std::string bytes;
    // The row buffer lives outside WriteRows, so an error jump leaves nothing undestroyed there;
    // it holds 3 bytes per pixel.
    std::vector<png_byte> row(static_cast<std::size_t>(canvas.width()) * 3 + 1);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written = info != nullptr && WriteRows(png, info, canvas, &bytes, row.data());
    // A null png is accepted here, and info is passed only if it was created.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return written ? bytes : std::string();
}

}  // namespace kelvane
