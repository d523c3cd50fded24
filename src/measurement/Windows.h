#pragma once

#include <span>
#include <string_view>

namespace kelvane {

// The analyser's windows, by analyserWindow: the periodic (DFT-even) windows
// scipy.signal.get_window gives for "boxcar", "hann", "hamming",
// "blackmanharris" and "flattop". Each is a cosine sum
//   w[t] = sum_k a_k (-1)^k cos(2 pi k t / n),  t = 0..n-1.
enum AnalyserWindowKind : int {
    RectangularWindow = 0,
    HannWindow = 1,
    HammingWindow = 2,
    BlackmanHarrisWindow = 3,  // 4 terms, side lobes at -92 dB
    FlatTopWindow = 4,
    // Not offered to the user: the 7-term Blackman-Harris window, side lobes
    // below -180 dB, with which the distortion measurements look for small
    // harmonics and noise next to large ones.
    SevenTermWindow = 5,
};

// A window the analyser offers: held to 0..4.
int WindowKind(int window);

// "Rectangular", "Hann", "Hamming", "Blackman-Harris", "Flat top".
std::string_view WindowName(int window);

// The a_k of a window kind (0..5).
std::span<const double> WindowCoefficients(int window);

// The n values of a window kind (0..5; n >= 1), made once per kind and size
// on each thread and kept.
std::span<const double> WindowValues(int window, int n);

// |W(x)|^2 / |W(0)|^2: the power a tone x lines away from a line leaves in it,
// for the window's continuous transform (n large). 1 at x = 0.
double WindowLineResponse(int window, double x);

}  // namespace kelvane
