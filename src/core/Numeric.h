#pragma once

#include <string>

namespace kelvane {

// Truncation of a double toward zero, as every pixel and sample conversion of
// the instrument does. Values beyond the int range saturate and NaN gives 0,
// so a degenerate scale can never turn into undefined behaviour.
int TruncToInt(double value);

// A 64-bit position held to the int range, for coordinates worked out from
// state values that may lie anywhere in the int range.
int SaturateToInt(long long value);

// The truncated value of `value` as a whole number, the way the level labels
// print their "%d" of a truncation; correct beyond the int range too.
std::string IntegerLabel(double value);

// printf-style formatting into a string of exactly the needed size. The
// program keeps LC_NUMERIC at "C", so numbers use a point as decimal separator.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kelvane
