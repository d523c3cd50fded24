#include "spectral/Fft.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Numeric.h"

namespace kelvane {

namespace {

// The tables of one transform size, made once per size and thread.
struct Plan {
    // Pairs of 1-based positions the bit-reversal permutation swaps, and the
    // order it leaves: 0-based position p then holds input point source[p].
    std::vector<std::pair<int, int>> swaps;
    std::vector<int> source;
    int stages = 0;
    // Twiddles, stage by stage (half-span h = 1, 2, 4 ...): entry h-1+k is
    // the k-th power of e^(-i pi / h) (forward) or e^(+i pi / h) (inverse) as
    // the running complex multiplication from one sine and cosine per stage
    // gives it, so every butterfly computes with the numbers it always has.
    std::vector<double> cos, forwardSin, inverseSin;
};

const Plan& PlanFor(int n) {
    thread_local std::unordered_map<int, Plan> plans;
    auto [entry, added] = plans.try_emplace(n);
    Plan& plan = entry->second;
    if (!added) return plan;
    // Reserved at their final sizes, so no table is copied as it grows.
    plan.swaps.reserve(static_cast<std::size_t>(n / 2));
    plan.cos.reserve(static_cast<std::size_t>(n));
    plan.forwardSin.reserve(static_cast<std::size_t>(n));
    plan.inverseSin.reserve(static_cast<std::size_t>(n));
    int j = 1;
    for (int i = 1; i < n; ++i) {
        if (i < j) plan.swaps.emplace_back(i, j);
        int k = n / 2;
        while (k > 0 && k < j) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
    plan.source.resize(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p)
        plan.source[static_cast<std::size_t>(p)] = p;
    for (const auto& [i, k] : plan.swaps)
        std::swap(plan.source[static_cast<std::size_t>(i - 1)],
                  plan.source[static_cast<std::size_t>(k - 1)]);
    // The stage count is the truncated quotient of two logarithms, exact for
    // powers of two.
    plan.stages = static_cast<int>(std::log10(n) / std::log10(2.0));
    const double pi = 4.0 * std::atan(1.0);
    for (int s = 1; s <= plan.stages; ++s) {
        const int h = 1 << (s - 1);
        const double wr = std::cos(pi / h);
        for (std::vector<double>* sines : {&plan.forwardSin, &plan.inverseSin}) {
            const double wi = sines == &plan.forwardSin ? -std::sin(pi / h) : std::sin(pi / h);
            double ur = 1.0;
            double ui = 0.0;
            for (int k = 0; k < h; ++k) {
                if (sines == &plan.forwardSin) plan.cos.push_back(ur);  // the same both ways
                sines->push_back(ui);
                const double next = ur * wr - ui * wi;
                ui = ur * wi + ui * wr;
                ur = next;
            }
        }
    }
    return plan;
}

// The untangling factors of RealFFT for an m-point complex transform:
// sin and cos of k * (pi / m), with pi as 3.1415926, as the instrument always
// computed them, or to the last bit (precise).
struct Untangle {
    std::vector<double> sin, cos;
};

const Untangle& UntangleFor(int m, bool precise) {
    thread_local std::unordered_map<int, Untangle> tables[2];
    auto [entry, added] = tables[precise ? 1 : 0].try_emplace(m);
    Untangle& table = entry->second;
    if (!added) return table;
    const double pi = precise ? 4.0 * std::atan(1.0) : 3.1415926;
    for (int k = 0; k < m / 2; ++k) {
        const double theta = k * (pi / m);
        table.sin.push_back(std::sin(theta));
        table.cos.push_back(std::cos(theta));
    }
    return table;
}

// The points at re[1..n], im[1..n] put in bit-reversed order.
void BitReverse(const Plan& plan, double* re, double* im) {
    for (const auto& [i, j] : plan.swaps) {
        std::swap(re[i], re[j]);
        std::swap(im[i], im[j]);
    }
}

// Lines 1..count moved down to 0..count-1.
void MoveLinesDown(int count, double* re, double* im) {
    std::copy(re + 1, re + 1 + count, re);
    std::copy(im + 1, im + 1 + count, im);
}

// x[0..count) divided by `divisor`. For a power of two, multiplying by its
// reciprocal (exact) gives every quotient to the bit, without a division.
void DivideBy(int divisor, double* x, int count) {
    if ((divisor & (divisor - 1)) == 0) {
        const double reciprocal = 1.0 / divisor;
        for (int i = 0; i < count; ++i)
            x[i] *= reciprocal;
    } else {
        for (int i = 0; i < count; ++i)
            x[i] /= divisor;
    }
}

// One butterfly: (br, bi) turned by the twiddle (wr, wi) is added to
// (ar, ai) and taken from it in b's place.
inline void Butterfly(double wr, double wi, double& ar, double& ai, double& br, double& bi) {
    const double tr = wr * br - wi * bi;
    const double ti = wi * br + wr * bi;
    br = ar - tr;
    bi = ai - ti;
    ar += tr;
    ai += ti;
}

// Two stages over one block of 4h points (quarters a, b, c, d): the stage of
// half-span h on a-b and c-d with twiddles w1, then the stage of half-span 2h
// on a-c and b-d with twiddles w2. The quarters never overlap.
KELVANE_VECTOR_CLONES void TwoStages(int h, const double* __restrict wr1,
                                     const double* __restrict wi1, const double* __restrict wr2,
                                     const double* __restrict wi2, double* __restrict ar,
                                     double* __restrict ai, double* __restrict br,
                                     double* __restrict bi, double* __restrict cr,
                                     double* __restrict ci, double* __restrict dr,
                                     double* __restrict di) {
    for (int k = 0; k < h; ++k) {
        double a0 = ar[k], a1 = ai[k], b0 = br[k], b1 = bi[k];
        double c0 = cr[k], c1 = ci[k], d0 = dr[k], d1 = di[k];
        Butterfly(wr1[k], wi1[k], a0, a1, b0, b1);
        Butterfly(wr1[k], wi1[k], c0, c1, d0, d1);
        Butterfly(wr2[k], wi2[k], a0, a1, c0, c1);
        Butterfly(wr2[k + h], wi2[k + h], b0, b1, d0, d1);
        ar[k] = a0, ai[k] = a1, br[k] = b0, bi[k] = b1;
        cr[k] = c0, ci[k] = c1, dr[k] = d0, di[k] = d1;
    }
}

// The first two stages over blocks of four consecutive points: one loop over
// the blocks instead of a call per block. With `samples`, point p is read as
// the sample pair at 2 source[p] (packing and bit-reversal done in the same
// pass); without, from r[p], m[p].
KELVANE_VECTOR_CLONES void FirstTwoStages(int n, double wr1, double wi1, const double* wr2,
                                          const double* wi2, const std::int16_t* samples,
                                          const int* source, double* __restrict r,
                                          double* __restrict m) {
    const double wr20 = wr2[0], wi20 = wi2[0], wr21 = wr2[1], wi21 = wi2[1];
    for (int block = 0; block < n; block += 4) {
        double a0, a1, b0, b1, c0, c1, d0, d1;
        if (samples != nullptr) {
            const std::int16_t* a = samples + 2 * source[block];
            const std::int16_t* b = samples + 2 * source[block + 1];
            const std::int16_t* c = samples + 2 * source[block + 2];
            const std::int16_t* d = samples + 2 * source[block + 3];
            a0 = a[0], a1 = a[1], b0 = b[0], b1 = b[1], c0 = c[0], c1 = c[1], d0 = d[0], d1 = d[1];
        } else {
            a0 = r[block], a1 = m[block], b0 = r[block + 1], b1 = m[block + 1];
            c0 = r[block + 2], c1 = m[block + 2], d0 = r[block + 3], d1 = m[block + 3];
        }
        Butterfly(wr1, wi1, a0, a1, b0, b1);
        Butterfly(wr1, wi1, c0, c1, d0, d1);
        Butterfly(wr20, wi20, a0, a1, c0, c1);
        Butterfly(wr21, wi21, b0, b1, d0, d1);
        r[block] = a0, m[block] = a1, r[block + 1] = b0, m[block + 1] = b1;
        r[block + 2] = c0, m[block + 2] = c1, r[block + 3] = d0, m[block + 3] = d1;
    }
}

// One stage over one block of 2h points (halves a, b).
KELVANE_VECTOR_CLONES void OneStage(int h, const double* __restrict wr, const double* __restrict wi,
                                    double* __restrict ar, double* __restrict ai,
                                    double* __restrict br, double* __restrict bi) {
    for (int k = 0; k < h; ++k)
        Butterfly(wr[k], wi[k], ar[k], ai[k], br[k], bi[k]);
}

// The butterflies and the scaling of ComplexFFT, for points already in
// bit-reversed order at re[1..n], im[1..n], or, with `samples`, for the points
// packed from pairs of samples (point t = samples[2t] + i samples[2t+1]),
// read straight into bit-reversed order.
void Transform(const Plan& plan, FFTDirection direction, int n, double* re, double* im,
               const std::int16_t* samples = nullptr) {
    // Stages go two at a time: each group of four points passes through both
    // stages' butterflies while it sits in registers. Every butterfly is the
    // same operation on the same numbers as stage by stage (the butterflies of
    // a stage touch separate points, so their order changes nothing), and the
    // inner loops run over consecutive positions, which the compiler vectorises.
    double* r = re + 1;  // 0-based views of positions 1..n
    double* m = im + 1;
    const std::vector<double>& sines =
        direction == FFTDirection::Inverse ? plan.inverseSin : plan.forwardSin;
    const auto twiddles = [&](int h) {
        const auto first = static_cast<std::size_t>(h - 1);
        return std::pair{&plan.cos[first], &sines[first]};
    };
    if (samples != nullptr && n < 4) {  // too few points for the first two stages
        for (int p = 0; p < n; ++p) {
            r[p] = samples[2 * plan.source[static_cast<std::size_t>(p)]];
            m[p] = samples[2 * plan.source[static_cast<std::size_t>(p)] + 1];
        }
    }
    int h = 1;
    for (; 2 * h < n; h *= 4) {
        const auto [wr1, wi1] = twiddles(h);
        const auto [wr2, wi2] = twiddles(2 * h);
        if (h == 1) {
            FirstTwoStages(n, wr1[0], wi1[0], wr2, wi2, samples, plan.source.data(), r, m);
            continue;
        }
        for (int block = 0; block < n; block += 4 * h) {
            double* a = r + block;
            double* b = m + block;
            TwoStages(h, wr1, wi1, wr2, wi2, a, b, a + h, b + h, a + 2 * h, b + 2 * h, a + 3 * h,
                      b + 3 * h);
        }
    }
    if (h < n) {  // an odd stage count leaves the last stage: one block of n
        const auto [wr, wi] = twiddles(h);
        OneStage(h, wr, wi, r, m, r + h, m + h);
    }

    int divisor = 1;
    if (direction == FFTDirection::Inverse) divisor = 2;
    if (direction == FFTDirection::Forward) divisor = n / 2;
    if (divisor != 1) {
        DivideBy(divisor, re + 1, n);
        DivideBy(divisor, im + 1, n);
    }
}

// Lines k and m-k for 1 <= k < q, line k at low[k] and line m-k at high[-k]
// (the two never meet), with the untangling factors sn[k], cs[k].
KELVANE_VECTOR_CLONES void UntanglePairs(int q, const double* sn, const double* cs,
                                         double* __restrict lowRe, double* __restrict lowIm,
                                         double* __restrict highRe, double* __restrict highIm) {
    for (int k = 1; k < q; ++k) {
        const double xr1 = lowRe[k];
        const double xi1 = lowIm[k];
        const double xr2 = highRe[-k];
        const double xi2 = -highIm[-k];
        const double s1 = xr2 + xr1;
        const double s2 = xi2 + xi1;
        const double d1 = xr2 - xr1;
        const double d2 = xi2 - xi1;
        const double t1 = sn[k] * d1 - cs[k] * d2;
        const double t2 = sn[k] * d2 + cs[k] * d1;
        highRe[-k] = s1 - t1;
        highIm[-k] = t2 - s2;
        lowRe[k] = s1 + t1;
        lowIm[k] = s2 + t2;
    }
}

// The unscaled m-point transform of the packed samples, whose points stand in
// bit-reversed order, untangled into the one-sided spectrum RealFFT describes.
void RealSpectrum(int n, double* re, double* im, const std::int16_t* samples = nullptr,
                  bool precise = false) {
    const int m = n / 2;
    const int q = n / 4;
    Transform(PlanFor(m), FFTDirection::ForwardUnscaled, m, re, im, samples);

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
    const Untangle& factors = UntangleFor(m, precise);
    UntanglePairs(q, factors.sin.data(), factors.cos.data(), re + 1, im + 1, re + m + 1,
                  im + m + 1);

    DivideBy(n, re + 1, m);
    DivideBy(n, im + 1, m);
}

}  // namespace

void ComplexFFT(FFTDirection direction, int n, double* re, double* im) {
    const Plan& plan = PlanFor(n);
    BitReverse(plan, re, im);
    Transform(plan, direction, n, re, im);
}

namespace {

void PackedRealFFT(int n, double* re, double* im, bool precise) {
    // Pack x[2i-2] + i x[2i-1] into point i; ascending order keeps it in place.
    const int m = n / 2;
    for (int i = 1; i <= m; ++i) {
        im[i] = re[2 * i];
        re[i] = re[2 * i - 1];
    }
    BitReverse(PlanFor(m), re, im);
    RealSpectrum(n, re, im, nullptr, precise);
}

}  // namespace

void RealFFT(int n, double* re, double* im) {
    PackedRealFFT(n, re, im, false);
}

void PreciseRealFFT(int n, double* re, double* im) {
    PackedRealFFT(n, re, im, true);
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
    // The samples go straight to their packed, bit-reversed places: the
    // numbers RealFFT would transform, without moving them twice.
    re[0] = 0.0;
    im[0] = 0.0;
    RealSpectrum(n, re, im, samples);

    // Lines move down one place as each kind is computed, a loop per kind.
    const int lines = n / 2;
    switch (kind) {
        case SpectrumKind::Complex:
            MoveLinesDown(lines, re, im);
            return;
        case SpectrumKind::MagnitudePhase:
            for (int i = 0; i < lines; ++i) {
                re[i] = re[i + 1];
                im[i] = im[i + 1];
                ToPolar(re[i], im[i]);
            }
            break;
        case SpectrumKind::Magnitude:
            for (int i = 0; i < lines; ++i) {
                re[i] = std::sqrt(re[i + 1] * re[i + 1] + im[i + 1] * im[i + 1]);
                im[i] = 0.0;
            }
            break;
        case SpectrumKind::Power:
            for (int i = 0; i < lines; ++i) {
                re[i] = re[i + 1] * re[i + 1] + im[i + 1] * im[i + 1];
                im[i] = 0.0;
            }
            break;
        default:  // an unknown kind leaves the lines as they are
            MoveLinesDown(lines, re, im);
            break;
    }
    if (toDecibel == 1) {
        for (int i = 0; i < lines; ++i)
            ToDecibel(re[i]);
    }
}

}  // namespace kelvane
