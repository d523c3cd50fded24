#include "analysis/Wavelets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "analysis/BandFilter.h"
#include "core/InstrumentState.h"
#include "core/KeptResult.h"
#include "core/Numeric.h"
#include "core/Plot.h"
#include "spectral/Fft.h"

namespace kelvane {

namespace {

constexpr int kPoints = 512;
constexpr int kCurves = 7;

const WaveletFilterPair kPairs[4] = {
    {{0.0039, 0.0062, -0.0226, -0.112, -0.2309, 0.7118, -0.2309, -0.112, -0.0226, 0.0062, 0.0039},
     {0.0032, -0.0132, -0.0393, 0.045, 0.2864, 0.4347, 0.2864, 0.045, -0.0393, -0.0132, 0.0032}},
    {{-0.0352, 0.0399, -0.0453, 0.0532, -0.0634, 0.0803, -0.1096, 0.1134, -0.5559, 0, 0.5559,
      -0.1134, 0.1096, -0.0803, 0.0634, -0.0532, 0.0453, -0.0399, 0.0352},
     {0, 0, 0, 0, 0, 0, 0, 0.0625, 0.25, 0.375, 0.25, 0.0625, 0, 0, 0, 0, 0, 0, 0}},
    {{0.129409, 0.224143, -0.836516, 0.482962}, {0.482962, 0.836516, 0.224143, -0.129409}},
    {{-0.010597, -0.032883, 0.030841, 0.187034, -0.027983, -0.63088, 0.714846, -0.230377},
     {0.230377, 0.714846, 0.63088, -0.027983, -0.187034, 0.030841, 0.032883, -0.010597}},
};

// Position q of a 512-point signal: mirrored before the start (0 reads 1,
// -1 reads 2, ...), wrapped past the end.
int Position(int q) {
    while (q < 1 || q > kPoints)
        q = q <= 0 ? 1 - q : q - kPoints;
    return q;
}

// out[j] = sum over taps m of F[m] x[pos(j - d (m - c))], j = 1..512.
// Where every tap of j falls inside the signal its positions are j's own
// offsets; only the points near the ends need the mirror and the wrap.
void Dilate(const std::vector<double>& filter, int centre, int spacing, const double* x,
            double* out) {
    const int taps = static_cast<int>(filter.size());
    const int firstInside = 1 + spacing * (taps - centre);    // the last tap reaches 1
    const int lastInside = kPoints - spacing * (centre - 1);  // the first tap reaches 512
    for (int j = 1; j <= kPoints; ++j) {
        double sum = 0.0;
        if (j >= firstInside && j <= lastInside) {
            const double* at = x + j + spacing * (centre - 1);
            for (int m = 0; m < taps; ++m, at -= spacing)
                sum += filter[static_cast<std::size_t>(m)] * *at;
        } else {
            for (int m = 1; m <= taps; ++m)
                sum += filter[m - 1] * x[Position(j - spacing * (m - centre))];
        }
        out[j] = sum;
    }
}

// The analytic-signal band of spectrum (re, im) with response H over n
// points: positive frequencies doubled, DC and negative ones dropped, Nyquist
// kept; then the inverse transform.
void AnalyticBand(int n, const double* response, double* re, double* im) {
    const int half = n / 2;
    for (int k = 2; k <= half; ++k) {
        re[k] *= 2 * response[k];
        im[k] *= 2 * response[k];
        re[k + half] = 0.0;
        im[k + half] = 0.0;
    }
    re[1] = 0.0;
    im[1] = 0.0;
    ComplexFFT(FFTDirection::Inverse, n, re, im);
}

double Part(int type, double re, double im) {
    if (type == 1) return im;
    if (type == 2) return std::sqrt(re * re + im * im);
    return re;
}

}  // namespace

WaveletFilterPair WaveletFilters(int algorithm) {
    WaveletFilterPair pair = kPairs[std::clamp(algorithm, 0, 3)];
    if (algorithm == OrthogonalWavelet4 || algorithm == OrthogonalWavelet8) {
        const double root2 = std::sqrt(2.0);
        for (double& tap : pair.detail)
            tap /= root2;
        for (double& tap : pair.smoothing)
            tap /= root2;
    }
    return pair;
}

void FirWaveletTransform(CurveTable curves, const WaveletFilterPair& pair, int levels) {
    auto& column = curves.copyTable;
    double x[kPoints + 1], smooth[kPoints + 1];
    std::copy(column[1], column[1] + kPoints + 1, x);
    levels = std::clamp(levels, 0, kCurves - 1);  // the table has room for six details
    for (int level = 0; level < levels; ++level) {
        const int spacing = 1 << level;
        Dilate(pair.detail, pair.centre(), spacing, x, column[2 + level]);
        Dilate(pair.smoothing, pair.centre(), spacing, x, smooth);
        std::copy(smooth + 1, smooth + kPoints + 1, x + 1);
    }
    std::copy(x + 1, x + kPoints + 1, column[8] + 1);
}

namespace {

using BandResponseSet = std::array<std::array<double, kPoints + 1>, kCurves>;

// The octave bands' responses of a cut-off order (they depend on nothing else).
const BandResponseSet& BandResponses(double order) {
    thread_local KeptResult<double, BandResponseSet> kept;
    return kept.For(order, [order](BandResponseSet& responses) {
        for (int level = 0; level < kCurves; ++level) {
            const double low = level == 6 ? 0.0 : 1.0 / (1 << (level + 2));
            const double high = 1.0 / (1 << (level + 1));
            DesignBandResponse(order, kPoints, low, high, responses[level].data());
        }
    });
}

}  // namespace

void FftWaveletTransform(CurveTable curves) {
    auto& column = curves.copyTable;
    double spectrumRe[kPoints + 1] = {}, spectrumIm[kPoints + 1] = {};
    std::copy(column[1] + 1, column[1] + kPoints + 1, spectrumRe + 1);
    ComplexFFT(FFTDirection::Forward, kPoints, spectrumRe, spectrumIm);
    const auto& responses = BandResponses(instrument.waveletCutoff + 1.0);
    double re[kPoints + 1], im[kPoints + 1];
    for (int level = 0; level < kCurves; ++level) {
        std::copy(spectrumRe, spectrumRe + kPoints + 1, re);
        std::copy(spectrumIm, spectrumIm + kPoints + 1, im);
        AnalyticBand(kPoints, responses[level].data(), re, im);
        double* curve = column[2 + level];
        for (int k = 1; k <= kPoints; ++k)
            curve[k] = Part(instrument.waveletType, re[k], im[k]);
    }
}

void FirWaveletPreview(double* preview) {
    auto& column = instrument.copyTable;
    std::fill(column[1] + 1, column[1] + kPoints + 1, 0.0);
    column[1][251] = 800.0;
    FirWaveletTransform(InstrumentCurves(), WaveletFilters(instrument.waveletAlgorithm), 6);
    for (int p = 0; p < 256; ++p)
        preview[p] = column[6][2 * p + 1];
}

void FftWaveletPreview(double* preview) {
    constexpr int n = 1024;
    std::vector<double> re(n + 1, 0.0), im(n + 1, 0.0), response(n + 1);
    re[250] = 10000.0;
    ComplexFFT(FFTDirection::Forward, n, re.data(), im.data());
    // The lower edge is the single-precision value nearest to 0.015125.
    DesignBandResponse(instrument.waveletCutoff + 1.0, n, static_cast<double>(0.015125f), 0.03125,
                       response.data());
    AnalyticBand(n, response.data(), re.data(), im.data());
    std::vector<double> part(n + 1);
    for (int k = 1; k <= n; ++k)
        part[k] = std::trunc(Part(instrument.waveletType, re[k], im[k]));
    double peak = 0.0;
    for (int k = 1; k <= 500; ++k)
        peak = std::max(peak, part[k]);
    const double scale = peak > 0.0 ? 50 / peak : 1.0;
    for (int p = 0; p < 256; ++p)
        preview[p] = part[2 * p + 1] * scale;
}

}  // namespace kelvane
