#include "spectral/ZoomSpectrum.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "core/DisplayWindow.h"
#include "core/InstrumentState.h"
#include "core/Numeric.h"
#include "core/Parallel.h"
#include "core/Plot.h"
#include "core/Primitives.h"
#include "spectral/Fft.h"
#include "spectral/FrequencyPanel.h"
#include "spectral/LevelAxis.h"
#include "spectral/PeakList.h"

namespace kelvane {

namespace {

// Frequencies the zoom transform works on together: kGroups vectors of
// kLanes. Each lane runs its own recurrence with exactly the operations of
// the one-at-a-time form, so the results are the same to the bit; side by
// side the independent recurrences fill the processor's vector lanes and
// pipelines instead of waiting on one another.
constexpr int kLanes = 4;
constexpr int kGroups = 2;
using LaneVector = double __attribute__((vector_size(kLanes * sizeof(double))));

// Sums of the transform for N sets of angles theta (doubles, or LaneVectors
// of them lane by lane): x[j] against cos(j theta) and sin(j theta), the
// cosines and sines from the recurrence c(j) = 2 cos(theta) c(j-1) - c(j-2).
// c1, s1, c2, s2 start as cos and sin of theta and of 2 theta.
template <typename Value, int N>
[[gnu::always_inline]] inline void ZoomSums(int count, const std::int16_t* x, Value (&c1)[N],
                                            Value (&s1)[N], Value (&c2)[N], Value (&s2)[N],
                                            Value (&re)[N], Value (&im)[N]) {
    Value k[N], sumRe[N], sumIm[N];
    for (int n = 0; n < N; ++n) {
        k[n] = 2 * c1[n];
        sumRe[n] = x[0] + x[1] * c1[n] + x[2] * c2[n];
        sumIm[n] = x[1] * s1[n] + x[2] * s2[n];
    }
    for (int j = 3; j < count; ++j) {
        const double sample = x[j];
        for (int n = 0; n < N; ++n) {
            const Value cn = k[n] * c2[n] - c1[n];
            const Value sn = k[n] * s2[n] - s1[n];
            sumRe[n] += sample * cn;
            sumIm[n] += sample * sn;
            c1[n] = c2[n];
            c2[n] = cn;
            s1[n] = s2[n];
            s2[n] = sn;
        }
    }
    for (int n = 0; n < N; ++n) {
        re[n] = 2 * sumRe[n] / count;
        im[n] = 2 * sumIm[n] / count;
    }
}

// Lines of the angles theta[0..points), kGroups x kLanes at a time, compiled
// for the processor at hand.
KELVANE_VECTOR_CLONES void ZoomLines(int points, int count, const std::int16_t* x,
                                     const double* theta, double* re, double* im) {
    constexpr int kTogether = kGroups * kLanes;
    int i = 0;
    for (; i + kTogether <= points; i += kTogether) {
        double starts[4][kTogether];  // cos and sin of theta and of 2 theta
        for (int l = 0; l < kTogether; ++l) {
            const double t = theta[i + l];
            starts[0][l] = std::cos(t);
            starts[1][l] = std::sin(t);
            starts[2][l] = std::cos(2 * t);
            starts[3][l] = std::sin(2 * t);
        }
        LaneVector c1[kGroups], s1[kGroups], c2[kGroups], s2[kGroups], lineRe[kGroups],
            lineIm[kGroups];
        std::memcpy(c1, starts[0], sizeof c1);
        std::memcpy(s1, starts[1], sizeof s1);
        std::memcpy(c2, starts[2], sizeof c2);
        std::memcpy(s2, starts[3], sizeof s2);
        ZoomSums(count, x, c1, s1, c2, s2, lineRe, lineIm);
        std::memcpy(re + i, lineRe, sizeof lineRe);
        std::memcpy(im + i, lineIm, sizeof lineIm);
    }
    for (; i < points; ++i) {
        const double t = theta[i];
        double c1[] = {std::cos(t)}, s1[] = {std::sin(t)}, c2[] = {std::cos(2 * t)},
               s2[] = {std::sin(2 * t)}, lineRe[1], lineIm[1];
        ZoomSums(count, x, c1, s1, c2, s2, lineRe, lineIm);
        re[i] = lineRe[0];
        im[i] = lineIm[0];
    }
}

}  // namespace

void ZoomDFT(int count, int points, double low, double high, double period, const std::int16_t* x,
             double* re, double* im, const std::function<void()>& meanwhile) {
    const double omega = 8.0 * std::atan(1.0) * period;
    const double step = (high - low) * omega / points;
    // The angles accumulate one after another, as the frequencies are stepped.
    std::vector<double> theta(static_cast<std::size_t>(std::max(points, 0)));
    double angle = low * omega - step;
    for (double& t : theta) {
        angle += step;
        t = angle;
    }
    // Both cores take groups of lines; a line's sums are its own, so the
    // split changes no bit.
    ParallelFor(
        points, kGroups * kLanes,
        [&](int begin, int end) {
            ZoomLines(end - begin, count, x, theta.data() + begin, re + begin, im + begin);
        },
        meanwhile);
}

void ZoomAmplitudeSpectrum(int count, int points, double low, double high, double period,
                           const std::int16_t* samples, double* re, double* im,
                           const std::function<void()>& meanwhile) {
    ZoomDFT(count, points, low, high, period, samples, re, im, meanwhile);
    for (int i = 0; i < points; ++i)
        ToPolar(re[i], im[i]);
}

void DrawZoomSpectrum(Plot& plot) {
    const int channel = instrument.channelView == 2 ? 2 : 1;
    const SignalWindow window = SpectrumWindow();
    const std::int16_t* samples = window.channel(channel);
    // The zoom grid: 512 points from zoomLowFreq in steps of delta; the panel
    // shows points 0..500, so its right label is the frequency of point 500.
    const double low = instrument.zoomLowFreq;
    const double high = instrument.zoomHighFreq;
    const double delta = (high - low) / 512;
    const double period = instrument.sampleRate != 0
                              ? static_cast<double>(instrument.displayStep) / instrument.sampleRate
                              : 0.0;
    const LevelAxis lower = AmplitudeAxis(false, 520, 200.0);
    double re[513], im[513];
    // The zoom lines are summed on both cores while this thread draws the
    // upper panel and the frame of the lower one.
    ZoomAmplitudeSpectrum(WindowLength, 512, low, high, period, samples, re, im, [&] {
        DrawBox(plot.canvas, 10, 10, 1000, 700, White, White);
        DrawLabel(
            plot.canvas, 360, 20, Black, 1,
            channel == 2 ? "Amplitude Spectrum of Channel 2" : "Amplitude Spectrum of Channel 1");
        DrawLabel(plot.canvas, 360, 290, Black, 1, "Zoom Amplitude Spectrum");
        DrawGrid(plot.canvas, 120, 250, 10, 50, 4, 50, Black, White);
        DrawGrid(plot.canvas, 120, 520, 10, 50, 4, 50, Black, White);
        plot.curves.copyColumnCount = 2;
        DrawSpectrumPanel(plot, AmplitudeAxis(instrument.spectrumLogMode == 1, 250, 200.0),
                          SpectrumKind::MagnitudePhase, samples, 30, 5, 1);
        DrawLabel(plot.canvas, 110, 320, Black, 2, lower.TopLabel());
        DrawLabel(plot.canvas, 110, 505, Black, 2, lower.BottomLabel());
        DrawLabel(plot.canvas, 120, 525, Black, 0, Format("%f", low));
        DrawLabel(plot.canvas, 620, 525, Black, 2, Format("%f", low + 500 * delta));
    });
    // Element 512 of the export: the next grid point, zoomHighFreq itself.
    ZoomAmplitudeSpectrum(WindowLength, 1, high, high, period, samples, &re[512], &im[512]);
    DrawSpectrumCurve(plot, re, lower, low, delta);
    PeakList peaks;
    FindSpectrumPeaks(re, delta, peaks);
    DrawPeakList(plot.canvas, peaks, 300, 5, low);
    ExportCurve(plot, 2, delta, re);
}

}  // namespace kelvane
