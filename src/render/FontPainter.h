#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/PlotCanvas.h"

namespace kelvane {

// Draws labels with FreeType in DejaVu Sans, at 13 pixels (a line about 15
// pixels high) or a larger size for readouts, anti-aliased, straight onto the
// canvas raster: the window and kelvane-cli draw the same pixels, and nothing
// needs a GUI session. Glyphs are rendered once per size and kept. One
// painter serves one thread.
class FontPainter : public LabelPainter {
  public:
    FontPainter();
    ~FontPainter() override;
    FontPainter(const FontPainter&) = delete;
    FontPainter& operator=(const FontPainter&) = delete;

    void PaintText(PlotCanvas& canvas, int x, int y, std::uint32_t rgb, int align,
                   std::string_view text, int pixels) override;
    // The advance width of `text` in pixels at a size (13: the labels').
    int Width(std::string_view text, int pixels = 13);
    // The font file in use, or nothing when none could be loaded (then no
    // text is drawn).
    const std::optional<std::string>& fontFile() const { return fontFile_; }

  private:
    struct Glyph {
        unsigned index = 0;     // in the face, for kerning
        int left = 0, top = 0;  // bitmap offset from the pen, y up
        int width = 0, rows = 0;
        long advance = 0;  // 26.6 fixed point
        std::vector<std::uint8_t> coverage;
        // Per row, the first and last column with any coverage (first > last
        // for an empty row): only those are visited.
        std::vector<std::pair<int, int>> inked;
    };
    // The glyphs, kerning and ascent of one pixel size, kept once rendered.
    struct Size {
        int pixels = 0;
        int ascent = 0;
        std::array<std::unique_ptr<Glyph>, 128> ascii;
        std::unordered_map<char32_t, Glyph> others;
        std::unordered_map<std::uint64_t, long> kerning;  // by glyph pair
    };
    struct Library;
    // The size, made current in the face when it is not.
    Size& SizeOf(int pixels);
    const Glyph& GlyphOf(Size& size, char32_t code);
    long Kerning(Size& size, unsigned left, unsigned right);

    std::unique_ptr<Library> library_;
    std::optional<std::string> fontFile_;
    std::unordered_map<int, std::unique_ptr<Size>> sizes_;
    int facePixels_ = 0;  // the size the face is set to
    // Text of colour rgb over white at each coverage: most label pixels land
    // on white, and a table lookup replaces the blend there.
    const std::array<std::uint32_t, 256>& OverWhite(std::uint32_t rgb);

    std::unordered_map<std::uint32_t, std::array<std::uint32_t, 256>> overWhite_;
};

// The file of DejaVu Sans: its usual Debian place, else what fontconfig
// finds for the name; nothing when neither has it.
std::optional<std::string> FindLabelFont();

}  // namespace kelvane
