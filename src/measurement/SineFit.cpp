#include "measurement/SineFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "measurement/Windows.h"

namespace kelvane {

namespace {

// Solves the 4 x 4 (or 3 x 3) system a x = b in place by elimination with
// partial pivoting; false when it is singular.
bool Solve(int size, double a[4][4], double b[4]) {
    for (int col = 0; col < size; ++col) {
        int pivot = col;
        for (int row = col + 1; row < size; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        }
        if (!(std::fabs(a[pivot][col]) > 0)) return false;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (int row = col + 1; row < size; ++row) {
            const double f = a[row][col] / a[col][col];
            for (int k = col; k < size; ++k)
                a[row][k] -= f * a[col][k];
            b[row] -= f * b[col];
        }
    }
    for (int col = size - 1; col >= 0; --col) {
        for (int k = col + 1; k < size; ++k)
            b[col] -= a[col][k] * b[k];
        b[col] /= a[col][col];
    }
    return true;
}

// One round of weighted least squares for a sine at sine.w: the normal
// equations of the columns cos, sin and 1 (size 3), and with size 4 the
// frequency's derivative t'(b cos - a sin) as well, each sample weighted by
// a Blackman-Harris window over them all. The sines, cosines and weights are
// carried by rotations in four lanes of every fourth sample (restarted
// exactly every 4096 samples), whose running sums stay independent; nothing
// is stored per sample.
void NormalEquations(std::span<const double> x, const Sine& sine, int size, double m[4][4],
                     double v[4]) {
    constexpr int kLanes = 4;
    const std::span<const double> a = WindowCoefficients(BlackmanHarrisWindow);
    const std::size_t n = x.size();
    const double angle = 2 * std::numbers::pi / static_cast<double>(n);
    const double phaseStepCos = std::cos(kLanes * sine.w), phaseStepSin = std::sin(kLanes * sine.w);
    const double angleStepCos = std::cos(kLanes * angle), angleStepSin = std::sin(kLanes * angle);
    double sums[kLanes][14] = {};  // per lane: the 10 products of the matrix, then the 4 of v
    double c[kLanes], s[kLanes], u[kLanes], r[kLanes];
    for (std::size_t block = 0; block < n; block += 4096) {
        const std::size_t end = std::min(n, block + 4096);
        for (int j = 0; j < kLanes; ++j) {
            const double t = static_cast<double>(block) + j;
            c[j] = std::cos(sine.w * (t - sine.centre));
            s[j] = std::sin(sine.w * (t - sine.centre));
            u[j] = std::cos(angle * t);
            r[j] = std::sin(angle * t);
        }
        for (std::size_t t0 = block; t0 < end; t0 += kLanes) {
            for (int j = 0; j < kLanes; ++j) {
                const std::size_t t = t0 + static_cast<std::size_t>(j);
                if (t < end) {
                    // The window a0 - a1 cos x + a2 cos 2x - a3 cos 3x at x = 2 pi t / n.
                    const double weight = a[0] - a[1] * u[j] + a[2] * (2 * u[j] * u[j] - 1) -
                                          a[3] * u[j] * (4 * u[j] * u[j] - 3);
                    const double d = size == 4 ? (static_cast<double>(t) - sine.centre) *
                                                     (sine.b * c[j] - sine.a * s[j])
                                               : 0;
                    const double y = x[t] * weight;
                    const double wc = weight * c[j], ws = weight * s[j], wd = weight * d;
                    double* lane = sums[j];
                    lane[0] += wc * c[j];
                    lane[1] += wc * s[j];
                    lane[2] += wc;
                    lane[3] += wc * d;
                    lane[4] += ws * s[j];
                    lane[5] += ws;
                    lane[6] += ws * d;
                    lane[7] += weight;
                    lane[8] += wd;
                    lane[9] += wd * d;
                    lane[10] += y * c[j];
                    lane[11] += y * s[j];
                    lane[12] += y;
                    lane[13] += y * d;
                }
                const double nextC = c[j] * phaseStepCos - s[j] * phaseStepSin;
                s[j] = s[j] * phaseStepCos + c[j] * phaseStepSin;
                c[j] = nextC;
                const double nextU = u[j] * angleStepCos - r[j] * angleStepSin;
                r[j] = r[j] * angleStepCos + u[j] * angleStepSin;
                u[j] = nextU;
            }
        }
    }
    double total[14] = {};
    for (const auto& lane : sums) {
        for (int k = 0; k < 14; ++k)
            total[k] += lane[k];
    }
    const double matrix[4][4] = {{total[0], total[1], total[2], total[3]},
                                 {total[1], total[4], total[5], total[6]},
                                 {total[2], total[5], total[7], total[8]},
                                 {total[3], total[6], total[8], total[9]}};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k)
            m[row][k] = matrix[row][k];
        v[row] = total[10 + row];
    }
}

// The sine of `sine` with its phase reckoned from the middle of `count`
// samples rather than from its own centre.
Sine Recentred(Sine sine, std::size_t count) {
    const double centre = (static_cast<double>(count) - 1) / 2;
    const double turn = sine.w * (centre - sine.centre);
    const double a = sine.a * std::cos(turn) + sine.b * std::sin(turn);
    sine.b = sine.b * std::cos(turn) - sine.a * std::sin(turn);
    sine.a = a;
    sine.centre = centre;
    return sine;
}

}  // namespace

Sine FitSine(std::span<const double> x, double w) {
    Sine sine;
    sine.w = w;
    double m[4][4], v[4];
    for (const std::size_t reach : {std::size_t{1} << 14, std::size_t{1} << 16, x.size()}) {
        const std::span<const double> part = x.first(std::min(reach, x.size()));
        sine = Recentred(sine, part.size());
        const int size = reach == std::size_t{1} << 14 ? 3 : 4;
        NormalEquations(part, sine, size, m, v);
        if (!Solve(size, m, v)) return sine;
        sine.a = v[0];
        sine.b = v[1];
        sine.c = v[2];
        if (size == 4) sine.w += v[3];
    }
    return sine;
}

}  // namespace kelvane
