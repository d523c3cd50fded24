#pragma once

#include <limits>
#include <string>

// A hot loop's function compiled twice, for AVX2 and for the baseline
// processor, the better one chosen when the program loads. Contraction into
// fused multiply-adds is off project-wide, so both give the same numbers.
#define KELVANE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))

namespace kelvane {

// Truncation of a double toward zero, as every pixel and sample conversion of
// the instrument does. Values beyond the int range saturate and NaN gives 0,
// so a degenerate scale can never turn into undefined behaviour. (Inline: it
// runs for every point of every curve.)
inline int TruncToInt(double value) {
    if (!(value == value)) return 0;  // NaN
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The nearest whole number (halves away from zero), saturating as
// TruncToInt does: pixel positions of the analyser's curves and axes.
inline int RoundToInt(double value) {
    return value >= 0 ? TruncToInt(value + 0.5) : TruncToInt(value - 0.5);
}

// A 64-bit position held to the int range, for coordinates worked out from
// state values that may lie anywhere in the int range.
inline int SaturateToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The truncated value of `value` as a whole number, the way the level labels
// print their "%d" of a truncation; correct beyond the int range too.
std::string IntegerLabel(double value);

// printf-style formatting into a string of exactly the needed size. The
// program keeps LC_NUMERIC at "C", so numbers use a point as decimal separator.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kelvane
