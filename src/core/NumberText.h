#pragma once

#include <optional>
#include <string_view>

namespace kelvane {

// The instrument's one reading of numbers typed as text, shared by the state's
// field table, the dialogs and kelvane-cli. The decimal point is always a
// point.

// A whole number in the int range: one optional sign, then decimal digits.
// Anything else ("+-5", "1.5", "12abc", "", 2147483648) is nothing.
std::optional<int> ParseInt(std::string_view text);

// A finite decimal number: one optional sign, digits with an optional
// fraction, an optional exponent ("-1.5e3", ".25", "7."). Anything else,
// including "inf", "nan" and values beyond the double range, is nothing.
std::optional<double> ParseDouble(std::string_view text);

// The longest decimal number at the start of `text`, as ParseDouble reads
// numbers; 0.0 when there is none or it is not finite.
double LeadingDouble(std::string_view text);

// `text` without the blanks (spaces, tabs) around it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace kelvane
