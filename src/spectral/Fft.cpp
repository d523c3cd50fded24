#include "spectral/Fft.h"

#include <cmath>
#include <utility>

namespace kelvane {

void ComplexFFT(FFTDirection direction, int n, double* re, double* im) {
    // Bit-reversal permutation of positions 1..n.
    int j = 1;
    for (int i = 1; i < n; ++i) {
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
        int k = n / 2;
        while (k > 0 && k < j) {
            j -= k;
            k /= 2;
        }
        j += k;
    }

    // The stage count is the truncated quotient of two logarithms, exact for
    // powers of two. Twiddles come from one sine and cosine per stage and a
    // running complex multiplication.
    const int stages = static_cast<int>(std::log10(n) / std::log10(2.0));
    const double pi = 4.0 * std::atan(1.0);
    for (int s = 1; s <= stages; ++s) {
        const int h = 1 << (s - 1);
        const int span = 2 * h;
        const double wr = std::cos(pi / h);
        const double wi = direction == FFTDirection::Inverse ? std::sin(pi / h) : -std::sin(pi / h);
        double ur = 1.0;
        double ui = 0.0;
        for (int first = 1; first <= h; ++first) {
            for (int i = first; i <= n; i += span) {
                const int p = i + h;
                const double tr = ur * re[p] - ui * im[p];
                const double ti = ui * re[p] + ur * im[p];
                re[p] = re[i] - tr;
                im[p] = im[i] - ti;
                re[i] += tr;
                im[i] += ti;
            }
            const double next = ur * wr - ui * wi;
            ui = ur * wi + ui * wr;
            ur = next;
        }
    }

    double divisor = 1.0;
    if (direction == FFTDirection::Inverse) divisor = 2.0;
    if (direction == FFTDirection::Forward) divisor = static_cast<double>(n / 2);
    if (divisor != 1.0) {
        for (int i = 1; i <= n; ++i) {
            re[i] /= divisor;
            im[i] /= divisor;
        }
    }
}

void RealFFT(int n, double* re, double* im) {
    const int m = n / 2;
    const int q = n / 4;

    // Pack x[2i-2] + i x[2i-1] into point i; ascending order keeps it in place.
    for (int i = 1; i <= m; ++i) {
        im[i] = re[2 * i];
        re[i] = re[2 * i - 1];
    }
    ComplexFFT(FFTDirection::ForwardUnscaled, m, re, im);

    const double a = re[1];
    const double b = im[1];
    re[1] = a + b;
    im[1] = 0.0;
    re[m + 1] = a - b;
    im[m + 1] = 0.0;

    re[q + 1] = 2.0 * re[q + 1];
    im[q + 1] = -2.0 * im[q + 1];

    // Untangle lines k and m-k. Pi is taken as 3.1415926 here, as the
    // instrument always has, so spectra match data saved by earlier versions.
    for (int k = 1; k < q; ++k) {
        const int i1 = k + 1;
        const int i2 = m - k + 1;
        const double xr1 = re[i1];
        const double xi1 = im[i1];
        const double xr2 = re[i2];
        const double xi2 = -im[i2];
        const double s1 = xr2 + xr1;
        const double s2 = xi2 + xi1;
        const double d1 = xr2 - xr1;
        const double d2 = xi2 - xi1;
        const double theta = k * (3.1415926 / m);
        const double sn = std::sin(theta);
        const double cs = std::cos(theta);
        const double t1 = sn * d1 - cs * d2;
        const double t2 = sn * d2 + cs * d1;
        re[i2] = s1 - t1;
        im[i2] = t2 - s2;
        re[i1] = s1 + t1;
        im[i1] = s2 + t2;
    }

    for (int i = 1; i <= m; ++i) {
        re[i] /= n;
        im[i] /= n;
    }
}

void ToPolar(double& re, double& im) {
    const double magnitude = std::sqrt(re * re + im * im);
    double phase = 0.0;
    if (re != 0.0) {
        phase = std::atan2(im, re) * 180.0 / (4.0 * std::atan(1.0));
        if (phase <= -180.0) phase = 180.0;  // a negative-zero imaginary part
    }
    re = magnitude;
    im = phase;
}

void ToDecibel(double& x) {
    if (x < 0.0001) x = 0.0001;
    x = 20.0 * std::log10(x);
}

void SampleSpectrum(SpectrumKind kind, int toDecibel, int n, const std::int16_t* samples,
                    double* re, double* im) {
    re[0] = 0.0;
    im[0] = 0.0;
    for (int i = 0; i < n; ++i) {
        re[i + 1] = samples[i];
        im[i + 1] = 0.0;
    }
    RealFFT(n, re, im);
    const int lines = n / 2;
    for (int i = 0; i < lines; ++i) {
        re[i] = re[i + 1];
        im[i] = im[i + 1];
    }
    if (kind == SpectrumKind::Complex) return;
    for (int i = 0; i < lines; ++i) {
        if (kind == SpectrumKind::MagnitudePhase) {
            ToPolar(re[i], im[i]);
        } else if (kind == SpectrumKind::Power) {
            re[i] = re[i] * re[i] + im[i] * im[i];
            im[i] = 0.0;
        }
        if (toDecibel == 1) ToDecibel(re[i]);
    }
}

}  // namespace kelvane
