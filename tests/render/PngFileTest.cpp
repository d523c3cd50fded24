/*
 * Checks the PNG encoder by decoding its output with libpng's simplified reader and comparing the
 * result with the canvas, pixel by pixel. It also checks that a 1x1 canvas still encodes to a
 * readable file.
 */
#include "render/PngFile.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

namespace kelvane {
namespace {

// Decodes PNG bytes with libpng's own reader into 0xRRGGBB values.
std::vector<std::uint32_t> Decode(const std::string& bytes, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint32_t> pixels;
    // A failed header read or a failed decode returns an empty vector, which makes the size and
    // pixel checks fail.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return pixels;
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE gives width * height * 3 bytes for the RGB format set just before it.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return pixels;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    // Three bytes become one 0xRRGGBB value, in the same layout as canvas.Pixel returns.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        pixels.push_back(static_cast<std::uint32_t>(rgb[i]) << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return pixels;
}

TEST(PngFile, DecodesToTheCanvasPixelForPixel) {
    PlotCanvas canvas(1024, 720);
    canvas.Reset(0xFFFFFF);
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1024; x += 3)
            canvas.SetPixel(x, y, static_cast<std::uint32_t>((x * 7919 + y * 104729) & 0xFFFFFF));
    }
    const std::string png = EncodePng(canvas);
    // Bytes 1 to 3 of the PNG signature spell "PNG", a quick check that the output is PNG at all.
    ASSERT_EQ(png.substr(1, 3), "PNG");
    int width = 0, height = 0;
    const std::vector<std::uint32_t> decoded = Decode(png, width, height);
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 720);
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1024; ++x)
            ASSERT_EQ(decoded[static_cast<std::size_t>(y) * 1024 + x], canvas.Pixel(x, y)) << x << "," << y;
    }
}

TEST(PngFile, AnEmptyCanvasStillMakesAFile) {
    const PlotCanvas canvas(1, 1);
    int width = 0, height = 0;
    // Even the 1x1 canvas decodes to exactly one pixel.
    EXPECT_EQ(Decode(EncodePng(canvas), width, height).size(), 1u);
}

}  // namespace
}  // namespace kelvane
