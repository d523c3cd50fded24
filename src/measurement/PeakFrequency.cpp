/*
 * Finds the strongest line in a range of a power spectrum and places the tone between lines by
 * bisecting the ratio of its two neighbours against the window's line response. The power is then
 * divided by the response at that offset. A peak at either end of the spectrum, or beside an empty
 * neighbour, keeps offset 0 and uncorrected power.
 */
#include "measurement/PeakFrequency.h"

#include <cmath>

#include "measurement/Windows.h"

namespace kelvane {

SpectrumPeak FindSpectrumPeak(std::span<const double> power, int window, int first, int last) {
    SpectrumPeak peak;
    const int lines = static_cast<int>(power.size());
    if (first < 0) first = 0;
    // A negative or out-of-range last means the last line.
    if (last < 0 || last >= lines) last = lines - 1;
    if (first > last) return peak;
    peak.line = first;
    for (int k = first; k <= last; ++k) {
        // A strict comparison keeps the first of equal maxima.
        if (power[static_cast<std::size_t>(k)] > power[static_cast<std::size_t>(peak.line)])
            peak.line = k;
    }
    peak.power = power[static_cast<std::size_t>(peak.line)];
    if (peak.line == 0 || peak.line + 1 >= lines) return peak;
    const double below = power[static_cast<std::size_t>(peak.line - 1)];
    const double above = power[static_cast<std::size_t>(peak.line + 1)];
    if (!(below > 0) || !(above > 0) || !(peak.power > 0)) return peak;

    // log(R(1 - d) / R(1 + d)) rises with d; find where it meets the measured ratio.
    const double measured = std::log(above / below);
    const auto model = [window](double d) {
        return std::log(WindowLineResponse(window, 1 - d) / WindowLineResponse(window, 1 + d));
    };
    double low = -0.5, high = 0.5;
    // A ratio outside what the model gives over ±0.5 pins the offset at that limit.
    if (measured <= model(low)) {
        high = low;
    } else if (measured >= model(high)) {
        low = high;
    } else {
        // Forty halvings of a one-line interval leave a width of 2^-40 line.
        for (int i = 0; i < 40; ++i) {  // to 2^-40 of a line
            const double middle = (low + high) / 2;
            (model(middle) < measured ? low : high) = middle;
        }
    }
    peak.offset = (low + high) / 2;
    const double response = WindowLineResponse(window, peak.offset);
    if (response > 0) peak.power /= response;
    return peak;
}

}  // namespace kelvane
