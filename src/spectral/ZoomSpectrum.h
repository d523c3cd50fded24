#pragma once

#include <cstdint>
#include <functional>

namespace kelvane {

struct Plot;

// The discrete Fourier transform of `count` samples evaluated directly at
// `points` frequencies low + i * (high - low) / points, i = 0..points-1, with
// period seconds per sample. The sums run on the Chebyshev recurrence of
// cos(j theta) and sin(j theta), two sine/cosine pairs per frequency:
// re[i] + i im[i] = (2/count) sum x[j] e^(+i j theta_i). A sine of amplitude a
// on a grid frequency shows about a there. The sums run on both cores; the
// caller's own `meanwhile` work (if any) runs beside them.
void ZoomDFT(int count, int points, double low, double high, double period,
             const std::int16_t* samples, double* re, double* im,
             const std::function<void()>& meanwhile = {});

// ZoomDFT, then each pair as (amplitude, phase in degrees).
void ZoomAmplitudeSpectrum(int count, int points, double low, double high, double period,
                           const std::int16_t* samples, double* re, double* im,
                           const std::function<void()>& meanwhile = {});

// ZoomSpectrum display: the amplitude spectrum of the shown channel above, its
// 512-point zoom between zoomLowFreq and zoomHighFreq below, each with a peak
// list. The upper panel follows spectrumLogMode (a dB axis in Log mode); the
// zoom panel is linear.
void DrawZoomSpectrum(Plot& plot);

}  // namespace kelvane
