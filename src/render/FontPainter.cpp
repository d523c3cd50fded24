/*
 * Draws UTF-8 labels straight onto a canvas raster with FreeType. FindLabelFont picks the font
 * file, and the constructor loads it at 13 pixels; if any step fails, fontFile_ stays empty, and
 * Width and PaintText then return early. The face holds one pixel size at a time, so SizeOf
 * switches it and must come before GlyphOf for that size. GlyphOf renders glyphs and caches them
 * per size, Kerning caches pair offsets, and PaintText moves a 26.6 pen, clips each glyph to the
 * canvas and blends its coverage into the pixels.
 */
#include "render/FontPainter.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace kelvane {

namespace {

// The size the constructor sets on the face, which facePixels_ then records.
constexpr int kPixelSize = 13;
constexpr const char* kDebianDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The next code point of UTF-8 text (a bad byte reads as U+FFFD).
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Callers loop while at < text.size(), so at least one byte is there to read.
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    // A lone continuation byte (0x80 to 0xBF) as lead gives -1 and reads as U+FFFD, having
    // consumed only that byte.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // A truncated sequence consumes only its lead, so the bytes after it are read again as leads
    // on the next call.
    if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For example, C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = U+00E9.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // A bad continuation byte is left unconsumed, so the next call reads it as a lead.
        if ((byte(at) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (byte(at++) & 0x3F);
    }
    return code;
}

}  // namespace

struct FontPainter::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face belongs to the library, so it is released first; each handle is released only if it
    // was created.
    ~Library() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

std::optional<std::string> FindLabelFont() {
    std::error_code error;
    // The error_code overload reports filesystem errors instead of throwing, and any error counts
    // as not found.
    if (std::filesystem::is_regular_file(kDebianDejaVu, error)) return std::string(kDebianDejaVu);
    std::optional<std::string> found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    // Both substitution steps fill in the pattern before matching, as fontconfig requires. The
    // match is the closest installed font, which need not be DejaVu Sans.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // The file string belongs to the match pattern, so it is copied before that pattern is
            // destroyed.
            found = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

FontPainter::FontPainter() : library_(std::make_unique<Library>()) {
    const std::optional<std::string> file = FindLabelFont();
    // The steps short-circuit at the first failure, and Library's destructor frees whatever was
    // created. fontFile_ is set only after every step succeeds, and it is the flag Width and
    // PaintText test.
    if (!file || FT_Init_FreeType(&library_->library) != 0 ||
        FT_New_Face(library_->library, file->c_str(), 0, &library_->face) != 0 ||
        FT_Set_Pixel_Sizes(library_->face, 0, kPixelSize) != 0) {
        return;
    }
    fontFile_ = file;
    facePixels_ = kPixelSize;
}

FontPainter::~FontPainter() = default;

FontPainter::Size& FontPainter::SizeOf(int pixels) {
    // Switching sizes only retargets the face; glyphs already cached for the other size stay
    // usable.
    if (facePixels_ != pixels) {
        FT_Set_Pixel_Sizes(library_->face, 0, static_cast<FT_UInt>(pixels));
        facePixels_ = pixels;
    }
    std::unique_ptr<Size>& size = sizes_[pixels];
    if (!size) {
        size = std::make_unique<Size>();
        size->pixels = pixels;
        // The ascender is in 26.6 fixed point; adding 63 and shifting rounds it up, so 760 (11.875
        // px) gives 12.
        size->ascent = static_cast<int>((library_->face->size->metrics.ascender + 63) >> 6);
    }
    return *size;
}

const FontPainter::Glyph& FontPainter::GlyphOf(Size& size, char32_t code) {
    // Codes below 128 use fixed slots, where an empty slot means not yet rendered; other codes use
    // the map.
    std::unique_ptr<Glyph>* slot = code < size.ascii.size() ? &size.ascii[code] : nullptr;
    if (slot != nullptr && *slot) return **slot;
    if (slot == nullptr) {
        if (const auto known = size.others.find(code); known != size.others.end())
            return known->second;
    }
    Glyph glyph;
    FT_Face face = library_->face;
    glyph.index = FT_Get_Char_Index(face, code);
    // A glyph that fails to load is still cached, with no bitmap and no advance, so it draws
    // nothing and adds no width.
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_GlyphSlot rendered = face->glyph;
        const FT_Bitmap& bitmap = rendered->bitmap;
        glyph.left = rendered->bitmap_left;
        glyph.top = rendered->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        glyph.advance = rendered->advance.x;
        // FreeType rows are pitch bytes apart, padding included, so each row is copied into a
        // buffer packed at width bytes per row.
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
        for (int row = 0; row < glyph.rows; ++row) {
            std::uint8_t* line = &glyph.coverage[static_cast<std::size_t>(row) * glyph.width];
            std::memcpy(line, bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                        static_cast<std::size_t>(glyph.width));
            // Starting at {width, -1} leaves an empty row with first > last, which PaintText
            // skips.
            std::pair<int, int> inked{glyph.width, -1};
            for (int column = 0; column < glyph.width; ++column) {
                if (line[column] == 0) continue;
                inked.first = std::min(inked.first, column);
                inked.second = column;
            }
            glyph.inked.push_back(inked);
        }
    }
    // Slots hold pointers and unordered_map nodes do not move on rehash, so returned references
    // stay valid as more glyphs are cached.
    if (slot != nullptr) {
        *slot = std::make_unique<Glyph>(std::move(glyph));
        return **slot;
    }
    return size.others.emplace(code, std::move(glyph)).first->second;
}

long FontPainter::Kerning(Size& size, unsigned left, unsigned right) {
    // Glyph index 0 (no previous glyph, or a missing one) and faces without kerning give 0 without
    // a lookup.
    if (left == 0 || right == 0 || !FT_HAS_KERNING(library_->face)) return 0;
    const auto [entry, added] =
        size.kerning.try_emplace(static_cast<std::uint64_t>(left) << 32 | right, 0);
    FT_Vector delta{};
    // The face is asked only when the pair is new; a failed query leaves 0 cached.
    if (added && FT_Get_Kerning(library_->face, left, right, FT_KERNING_DEFAULT, &delta) == 0) {
        entry->second = delta.x;
    }
    return entry->second;
}

int FontPainter::Width(std::string_view text, int pixels) {
    if (!fontFile_) return 0;
    Size& size = SizeOf(pixels);
    long pen = 0;
    unsigned previous = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Glyph& glyph = GlyphOf(size, NextCodePoint(text, at));
        pen += Kerning(size, previous, glyph.index) + glyph.advance;
        previous = glyph.index;
    }
    // The pen is in 26.6 units, rounded to the nearest pixel: 832 + 32 shifted right by 6 gives
    // 13.
    return static_cast<int>((pen + 32) >> 6);
}

namespace {

// Colour `to` laid over colour `from` at coverage a (0..255), rounded.
std::uint32_t Blend(std::uint32_t to, std::uint32_t from, int a) {
    // a = 255 gives `to` and a = 0 gives `from`; t = 0, f = 255, a = 128 gives 32512 / 255 = 127.
    const auto mix = [a](std::uint32_t t, std::uint32_t f) {
        return (static_cast<int>(t) * a + static_cast<int>(f) * (255 - a) + 127) / 255;
    };
    const int r = mix((to >> 16) & 0xFF, (from >> 16) & 0xFF);
    const int g = mix((to >> 8) & 0xFF, (from >> 8) & 0xFF);
    const int b = mix(to & 0xFF, from & 0xFF);
    return 0xFF000000u | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

}  // namespace

const std::array<std::uint32_t, 256>& FontPainter::OverWhite(std::uint32_t rgb) {
    // Each colour's table is built once, with 256 blends, and later labels in that colour only
    // index it.
    auto [entry, added] = overWhite_.try_emplace(rgb);
    if (added) {
        for (int a = 0; a < 256; ++a)
            entry->second[static_cast<std::size_t>(a)] = Blend(rgb, 0xFFFFFF, a);
    }
    return entry->second;
}

void FontPainter::PaintText(PlotCanvas& canvas, int x, int y, std::uint32_t rgb, int align,
                            std::string_view text, int pixels) {
    if (!fontFile_) return;
    // Bounds the sizes that get cached and rendered; 0 becomes 4.
    pixels = std::clamp(pixels, 4, 200);
    // Positions are worked out in 64 bits: a label may be placed anywhere an
    // int reaches, and only what lands on the raster is drawn.
    long long left = x;
    // Align 1 centres on x and 2 ends at x; any other value starts at x.
    if (align == 1) left -= Width(text, pixels) / 2;
    if (align == 2) left -= Width(text, pixels);
    Size& size = SizeOf(pixels);
    // y is the top of the line, and the baseline sits one rounded ascent below it.
    const long long baseline = static_cast<long long>(y) + size.ascent;
    // The top byte of rgb is dropped from the table key.
    const std::array<std::uint32_t, 256>& overWhite = OverWhite(rgb & 0xFFFFFF);
    long pen = 0;
    unsigned previous = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Glyph& glyph = GlyphOf(size, NextCodePoint(text, at));
        // Kerning between the previous glyph and this one moves the pen before drawing, and the
        // advance moves it after.
        pen += Kerning(size, previous, glyph.index);
        previous = glyph.index;
        // The pen is rounded to whole pixels for each glyph. glyph.top counts upward, so it is
        // subtracted from the downward y.
        const long long originX = left + ((pen + 32) >> 6) + glyph.left;
        const long long originY = baseline - glyph.top;
        // Columns are clipped once per glyph: with originX = -3, width 8 and canvas width 100,
        // columns 3 to 7 are visited. A glyph wholly off either side leaves first > last and skips
        // every row.
        const long long firstColumn = std::max(0LL, -originX);
        const long long lastColumn = std::min<long long>(glyph.width, canvas.width() - originX) - 1;
        for (int row = 0; row < glyph.rows && firstColumn <= lastColumn; ++row) {
            const long long py = originY + row;
            const auto [inkedFrom, inkedTo] = glyph.inked[static_cast<std::size_t>(row)];
            // Only the part of the inked span that is also on the canvas is visited.
            const int from = static_cast<int>(std::max<long long>(firstColumn, inkedFrom));
            const int to = static_cast<int>(std::min<long long>(lastColumn, inkedTo));
            if (py < 0 || py >= canvas.height() || from > to) continue;
            // On the raster: originX + column and py are pixel coordinates.
            const int x0 = static_cast<int>(originX);
            // The returned pointer is indexed by canvas column, x0 + column.
            std::uint32_t* line = canvas.WritableRow(static_cast<int>(py), x0 + from, x0 + to);
            const std::uint8_t* cover =
                &glyph.coverage[static_cast<std::size_t>(row) * glyph.width];
            for (int column = from; column <= to; ++column) {
                const int a = cover[column];
                if (a == 0) continue;
                std::uint32_t& pixel = line[x0 + column];
                // A pure white pixel takes the precomputed table value; any other colour is
                // blended with what is there. Both results are opaque.
                pixel = (pixel & 0xFFFFFF) == 0xFFFFFF ? overWhite[static_cast<std::size_t>(a)]
                                                       : Blend(rgb, pixel, a);
            }
        }
        pen += glyph.advance;
    }
}

}  // namespace kelvane
