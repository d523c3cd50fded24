#include "spectral/ZoomSpectrum.h"

#include <cmath>

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Primitives.h"
#include "spectral/Fft.h"
#include "spectral/FrequencyPanel.h"
#include "spectral/LevelAxis.h"
#include "spectral/PeakList.h"

namespace kelvane {

void ZoomDFT(int count, int points, double low, double high, double period, const std::int16_t* x,
             double* re, double* im) {
    const double omega = 8.0 * std::atan(1.0) * period;
    const double step = (high - low) * omega / points;
    double theta = low * omega - step;
    for (int i = 0; i < points; ++i) {
        theta += step;
        double c1 = std::cos(theta), s1 = std::sin(theta);
        double c2 = std::cos(2 * theta), s2 = std::sin(2 * theta);
        const double k = 2 * c1;
        double sumRe = x[0] + x[1] * c1 + x[2] * c2;
        double sumIm = x[1] * s1 + x[2] * s2;
        for (int j = 3; j < count; ++j) {
            const double cn = k * c2 - c1;
            const double sn = k * s2 - s1;
            sumRe += x[j] * cn;
            sumIm += x[j] * sn;
            c1 = c2;
            c2 = cn;
            s1 = s2;
            s2 = sn;
        }
        re[i] = 2 * sumRe / count;
        im[i] = 2 * sumIm / count;
    }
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
