#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace kelvane::bench {

// The median of `values` (reordered in place).
inline double Median(std::vector<double>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The median time of `runs` calls of `work`, in nanoseconds.
template <typename Work>
double MedianNs(int runs, Work work) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    return Median(times);
}

}  // namespace kelvane::bench
