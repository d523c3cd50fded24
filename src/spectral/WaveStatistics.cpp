/*
 * ComputeWaveStatistics makes one pass for the sums, minimum and maximum, then a second pass about
 * the mean. DrawWaveStatistics prints the nine results in row order.
 */
#include "spectral/WaveStatistics.h"

#include <cmath>

#include "core/Numeric.h"
#include "core/Primitives.h"

namespace kelvane {

void ComputeWaveStatistics(const float* values, WaveStatistics& result) {
    const float* x = values + 100;
    double s1 = 0.0, sAbs = 0.0, s2 = 0.0, s4 = 0.0;
    // Seeded from the first value, so all-negative or all-positive input still gives the true
    // extremes.
    double low = x[0], high = x[0];
    for (int i = 0; i < 512; ++i) {
        const double v = x[i];
        s1 += v;
        sAbs += std::fabs(v);
        s2 += v * v;
        s4 += ((v * v) * v) * v;
        if (low > v) low = v;
        if (high < v) high = v;
    }
    // For all zeros, rms = sqrt(0.00001 / 512), about 0.00014, and the crest factor and kurtosis
    // are 0.
    if (s2 == 0.0) s2 = 0.00001;
    const double mean = s1 / 512;
    const double meanAbs = sAbs / 512;
    const double rms = std::sqrt(s2 / 512);
    // Equals 512 * s4 / s2^2; a constant a gives 512 * 512a^4 / (512a^2)^2 = 1.
    const double kurtosis = (s4 / (rms * rms * rms * rms)) / 512;
    const double formFactor = meanAbs != 0.0 ? rms / meanAbs : 0.0;
    // Half the peak-to-peak over rms: a sine of amplitude A sampled at its peaks gives A / (A /
    // sqrt 2) = sqrt 2.
    const double crestFactor = (high - low) * 0.5 / rms;
    double spread = 0.0;
    // Needs the mean, hence a second pass.
    for (int i = 0; i < 512; ++i)
        spread += (x[i] - mean) * (x[i] - mean);
    result = {static_cast<float>(low),        static_cast<float>(high),
              static_cast<float>(meanAbs),    static_cast<float>(mean),
              static_cast<float>(rms),        static_cast<float>(std::sqrt(spread / 512)),
              static_cast<float>(formFactor), static_cast<float>(crestFactor),
              static_cast<float>(kurtosis)};
}

void DrawWaveStatistics(PlotCanvas& canvas, const WaveStatistics& s, int labelX, int valueX, int firstY) {
    const struct {
        const char* label;
        float value;
    } rows[] = {
        {"-Peak Value:", s.negativePeak},
        {"+Peak Value:", s.positivePeak},
        {"ABS(Average Value):", s.meanAbs},
        {"Average Value:", s.mean},
        {"RMS Value:", s.rms},
        {"Standard Error:", s.standardError},
        {"Form Factor:", s.formFactor},
        {"Crest Factor:", s.crestFactor},
        {"Kurtosis:", s.kurtosis},
    };
    for (int r = 0; r < 9; ++r) {
        const int y = firstY + 20 * r;
        DrawLabel(canvas, labelX, y, Black, 0, rows[r].label);
        // Row 6 is the form factor.
        const bool undefined = r == 6 && s.meanAbs == 0.0f;
        DrawLabel(canvas, valueX, y, Black, 0, undefined ? "undefined" : Format("%1.4g", rows[r].value));
    }
}

}  // namespace kelvane
