#include "measurement/ColorMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kelvane {

namespace {

double Encode(double linear) {
    linear = std::clamp(linear, 0.0, 1.0);
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// A colour of the OKLab space (lightness, and a, b from chroma and hue) as
// 0xRRGGBB through linear sRGB.
std::uint32_t FromOkLab(double lightness, double chroma, double hueDegrees) {
    const double hue = hueDegrees * std::numbers::pi / 180;
    const double a = chroma * std::cos(hue), b = chroma * std::sin(hue);
    const double l = std::pow(lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m = std::pow(lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(lightness - 0.0894841775 * a - 1.2914855480 * b, 3);
    const double r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    const double g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    const double bl = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
    const auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::lround(Encode(v) * 255));
    };
    return byte(r) << 16 | byte(g) << 8 | byte(bl);
}

// The relative luminance of 0xRRGGBB.
double Luminance(std::uint32_t rgb) {
    const auto linear = [](std::uint32_t byte) {
        const double c = byte / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16 & 0xFF) + 0.7152 * linear(rgb >> 8 & 0xFF) +
           0.0722 * linear(rgb & 0xFF);
}

// Lightness rises evenly; the hue turns from violet (300 degrees) to yellow
// (105); the chroma stays where sRGB can show it. Where rounding to bytes
// would leave a step no lighter than the one before, its lightness is raised
// a little more.
std::array<std::uint32_t, 256> MakeMap() {
    std::array<std::uint32_t, 256> map{};
    double previous = -1;
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        const double chroma = 0.09 + 0.08 * t * t;
        const double hue = 300 - 195 * t;
        std::uint32_t rgb = 0;
        for (double lightness = 0.26 + 0.68 * t;; lightness += 0.001) {
            rgb = FromOkLab(lightness, chroma, hue);
            if (Luminance(rgb) > previous || lightness >= 1) break;
        }
        previous = Luminance(rgb);
        map[static_cast<std::size_t>(i)] = rgb;
    }
    return map;
}

}  // namespace

std::uint32_t LevelColor(int step) {
    static const std::array<std::uint32_t, 256> map = MakeMap();
    return map[static_cast<std::size_t>(std::clamp(step, 0, 255))];
}

int LevelStep(double level, double bottom, double top) {
    if (!(top > bottom)) return 0;
    const double t = (level - bottom) / (top - bottom);
    if (!(t > 0)) return 0;
    if (t >= 1) return 255;
    return static_cast<int>(t * 256);
}

}  // namespace kelvane
