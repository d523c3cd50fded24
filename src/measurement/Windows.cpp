#include "measurement/Windows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace kelvane {

namespace {

struct CosineSum {
    const char* name;
    std::vector<double> a;
};

const CosineSum kWindows[] = {
    {"Rectangular", {1.0}},
    {"Hann", {0.5, 0.5}},
    {"Hamming", {0.54, 0.46}},
    {"Blackman-Harris", {0.35875, 0.48829, 0.14128, 0.01168}},
    {"Flat top", {0.21557895, 0.41663158, 0.277263158, 0.083578947, 0.006947368}},
    {"7-term Blackman-Harris",
     {0.27105140069342, 0.43329793923448, 0.21812299954311, 0.06592544638803, 0.01081174209837,
      0.00077658482522, 0.00001388721735}},
};

// Any kind of the table, for the windows' own functions.
int AnyKind(int window) {
    return std::clamp(window, 0, static_cast<int>(SevenTermWindow));
}

}  // namespace

int WindowKind(int window) {
    return std::clamp(window, 0, 4);
}

std::string_view WindowName(int window) {
    return kWindows[AnyKind(window)].name;
}

std::span<const double> WindowCoefficients(int window) {
    return kWindows[AnyKind(window)].a;
}

std::span<const double> WindowValues(int window, int n) {
    thread_local std::map<std::pair<int, int>, std::vector<double>> made;
    const int kind = AnyKind(window);
    auto [entry, added] = made.try_emplace({kind, n});
    if (added) {
        const std::vector<double>& a = kWindows[kind].a;
        entry->second.resize(static_cast<std::size_t>(std::max(n, 0)));
        // cos(2 pi t / n) by a rotation restarted exactly every 1024 points,
        // its multiples by the Chebyshev recurrence cos(k x) = 2 cos x
        // cos((k-1) x) - cos((k-2) x): one cosine and sine per 1024 points.
        const double step = 2 * std::numbers::pi / n;
        const double stepCos = std::cos(step), stepSin = std::sin(step);
        double c = 1, s = 0;
        for (int t = 0; t < n; ++t) {
            if (t % 1024 == 0) {
                c = std::cos(step * t);
                s = std::sin(step * t);
            }
            double w = a[0], previous = 1, current = c;
            for (std::size_t k = 1; k < a.size(); ++k) {
                w += (k % 2 == 0 ? a[k] : -a[k]) * current;
                const double next = 2 * c * current - previous;
                previous = current;
                current = next;
            }
            entry->second[static_cast<std::size_t>(t)] = w;
            const double rotated = c * stepCos - s * stepSin;
            s = s * stepCos + c * stepSin;
            c = rotated;
        }
    }
    return entry->second;
}

// The transform of a cosine sum at x lines, n large:
//   W(x) = sin(pi x)/pi * sum_k a_k (-1)^k x / (x^2 - k^2),  W(0) = a_0.
double WindowLineResponse(int window, double x) {
    const std::vector<double>& a = kWindows[AnyKind(window)].a;
    const double w0 = a[0];
    double sum = 0;
    bool onTerm = false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const double kk = static_cast<double>(k);
        if (std::fabs(std::fabs(x) - kk) < 1e-9) {
            // sin(pi x) / (x - k) tends to pi (-1)^k there: that term alone remains.
            onTerm = true;
            sum = a[k] * (k == 0 ? 1.0 : 0.5);
            break;
        }
    }
    if (!onTerm) {
        for (std::size_t k = 0; k < a.size(); ++k) {
            const double kk = static_cast<double>(k);
            const double sign = k % 2 == 0 ? 1.0 : -1.0;
            sum += sign * a[k] * x / (x * x - kk * kk);
        }
        sum *= std::sin(std::numbers::pi * x) / std::numbers::pi;
    }
    const double ratio = sum / w0;
    return ratio * ratio;
}

}  // namespace kelvane
