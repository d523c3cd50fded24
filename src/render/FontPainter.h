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

// Draws labels with FreeType in DejaVu Sans at 13 pixels (a line about 15
// pixels high), anti-aliased, straight onto the canvas raster: the window and
// kelvane-cli draw the same pixels, and nothing needs a GUI session. Glyphs
// are rendered once and kept.
class FontPainter : public LabelPainter {
  public:
    FontPainter();
    ~FontPainter() override;
    FontPainter(const FontPainter&) = delete;
    FontPainter& operator=(const FontPainter&) = delete;

    void PaintText(PlotCanvas& canvas, int x, int y, std::uint32_t rgb, int align,
                   std::string_view text) override;
    // The advance width of `text` in pixels.
    int Width(std::string_view text);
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
    struct Library;
    const Glyph& GlyphOf(char32_t code);
    long Kerning(unsigned left, unsigned right);

    std::unique_ptr<Library> library_;
    std::optional<std::string> fontFile_;
    int ascent_ = 0;
    // Text of colour rgb over white at each coverage: most label pixels land
    // on white, and a table lookup replaces the blend there.
    const std::array<std::uint32_t, 256>& OverWhite(std::uint32_t rgb);

    std::array<std::unique_ptr<Glyph>, 128> ascii_;
    std::unordered_map<char32_t, Glyph> others_;
    std::unordered_map<std::uint32_t, std::array<std::uint32_t, 256>> overWhite_;
    std::unordered_map<std::uint64_t, long> kerning_;  // by glyph pair
};

// The file of DejaVu Sans: its usual Debian place, else what fontconfig
// finds for the name; nothing when neither has it.
std::optional<std::string> FindLabelFont();

}  // namespace kelvane
