#include "spectral/ZoomSpectrum.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Primitives.h"
#include "spectral/Fft.h"
#include "spectral/FrequencyPanel.h"
#include "spectral/LevelAxis.h"
#include "spectral/PeakList.h"

namespace kelvane {

namespace {

// Frequencies the zoom transform works on together. Each runs its own
// recurrence with exactly the operations of the one-at-a-time form, so the
// results are the same to the bit; side by side the independent recurrences
// fill the processor's pipelines (and vector lanes) instead of waiting on
// one another.
constexpr int kLanes = 8;

template <int Lanes>
void ZoomLines(int count, const std::int16_t* x, const double* theta, double* re, double* im) {
    double c1[Lanes], s1[Lanes], c2[Lanes], s2[Lanes], k[Lanes], sumRe[Lanes], sumIm[Lanes];
    for (int l = 0; l < Lanes; ++l) {
        c1[l] = std::cos(theta[l]);
        s1[l] = std::sin(theta[l]);
        c2[l] = std::cos(2 * theta[l]);
        s2[l] = std::sin(2 * theta[l]);
        k[l] = 2 * c1[l];
        sumRe[l] = x[0] + x[1] * c1[l] + x[2] * c2[l];
        sumIm[l] = x[1] * s1[l] + x[2] * s2[l];
    }
    for (int j = 3; j < count; ++j) {
        const double sample = x[j];
        for (int l = 0; l < Lanes; ++l) {
            const double cn = k[l] * c2[l] - c1[l];
            const double sn = k[l] * s2[l] - s1[l];
            sumRe[l] += sample * cn;
            sumIm[l] += sample * sn;
            c1[l] = c2[l];
            c2[l] = cn;
            s1[l] = s2[l];
            s2[l] = sn;
        }
    }
    for (int l = 0; l < Lanes; ++l) {
        re[l] = 2 * sumRe[l] / count;
        im[l] = 2 * sumIm[l] / count;
    }
}

}  // namespace

void ZoomDFT(int count, int points, double low, double high, double period, const std::int16_t* x,
             double* re, double* im) {
    const double omega = 8.0 * std::atan(1.0) * period;
    const double step = (high - low) * omega / points;
    // The angles accumulate one after another, as the frequencies are stepped.
    std::vector<double> theta(static_cast<std::size_t>(std::max(points, 0)));
    double angle = low * omega - step;
    for (double& t : theta) {
        angle += step;
        t = angle;
    }
    int i = 0;
    for (; i + kLanes <= points; i += kLanes)
        ZoomLines<kLanes>(count, x, &theta[static_cast<std::size_t>(i)], re + i, im + i);
    for (; i < points; ++i)
        ZoomLines<1>(count, x, &theta[static_cast<std::size_t>(i)], re + i, im + i);
}

void ZoomAmplitudeSpectrum(int count, int points, double low, double high, double period,
                           const std::int16_t* samples, double* re, double* im) {
    ZoomDFT(count, points, low, high, period, samples, re, im);
    for (int i = 0; i < points; ++i)
        ToPolar(re[i], im[i]);
}

void DrawZoomSpectrum() {
    const int channel = instrument.channelView == 2 ? 2 : 1;
    const SignalWindow window = SpectrumWindow();
    const std::int16_t* samples = window.channel(channel);
    DrawBox(10, 10, 1000, 700, White, White);
    DrawLabel(360, 20, Black, 1,
              channel == 2 ? "Amplitude Spectrum of Channel 2" : "Amplitude Spectrum of Channel 1");
    DrawLabel(360, 290, Black, 1, "Zoom Amplitude Spectrum");
    DrawGrid(120, 250, 10, 50, 4, 50, Black, White);
    DrawGrid(120, 520, 10, 50, 4, 50, Black, White);

    instrument.copyColumnCount = 2;
    DrawSpectrumPanel(AmplitudeAxis(instrument.spectrumLogMode == 1, 250, 200.0),
                      SpectrumKind::MagnitudePhase, samples, 30, 5, 1);

    // The zoom grid: 512 points from zoomLowFreq in steps of delta; the panel
    // shows points 0..500, so its right label is the frequency of point 500.
    const double low = instrument.zoomLowFreq;
    const double high = instrument.zoomHighFreq;
    const double delta = (high - low) / 512;
    const double period = instrument.sampleRate != 0
                              ? static_cast<double>(instrument.displayStep) / instrument.sampleRate
                              : 0.0;
    const LevelAxis lower = AmplitudeAxis(false, 520, 200.0);
    DrawLabel(110, 320, Black, 2, lower.TopLabel());
    DrawLabel(110, 505, Black, 2, lower.BottomLabel());
    DrawLabel(120, 525, Black, 0, Format("%f", low));
    DrawLabel(620, 525, Black, 2, Format("%f", low + 500 * delta));
    double re[513], im[513];
    ZoomAmplitudeSpectrum(WindowLength, 512, low, high, period, samples, re, im);
    // Element 512 of the export: the next grid point, zoomHighFreq itself.
    ZoomAmplitudeSpectrum(WindowLength, 1, high, high, period, samples, &re[512], &im[512]);
    DrawSpectrumCurve(re, lower, low, delta);
    PeakList peaks;
    FindSpectrumPeaks(re, delta, peaks);
    DrawPeakList(peaks, 300, 5, low);
    ExportCurve(2, delta, re);
}

}  // namespace kelvane
