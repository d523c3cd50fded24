/*
 * Reads numbers typed as text in strict forms. NumberLength scans the longest
 * sign-digits-fraction-exponent prefix and NumberValue converts exactly that span. ParseDouble
 * accepts text only when that prefix is all of it, while LeadingDouble takes whatever prefix there
 * is. ParseInt does its own digit scan before converting.
 */
#include "core/NumberText.h"

#include <charconv>
#include <cmath>

namespace kelvane {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the decimal number at the start of `text` (sign, digits,
// fraction, exponent), or 0 when it starts with none.
std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    // Without a digit, neither a sign nor a point makes a number, so "-", "." and "+.e5" all give
    // 0.
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // The exponent counts only when a digit follows it: "5e" and "5e+" stop at length 1,
        // leaving the value 5.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// The finite value of a number NumberLength accepted.
std::optional<double> NumberValue(std::string_view number) {
    const bool negative = number.front() == '-';
    // Both signs are taken off and the minus is put back afterwards, because from_chars refuses a
    // leading plus.
    if (number.front() == '+' || negative) number.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value);
    // A result out of the double range fails here: "1e999" is nothing, not infinity.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t firstDigit = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    // A bare sign or any trailing character rejects: "-" and "12abc" are nothing.
    if (i == firstDigit || i != text.size()) return std::nullopt;
    // from_chars reads a leading minus itself, so INT_MIN is in range.
    const std::size_t from = text.front() == '+' ? 1 : 0;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + from, text.data() + i, value);
    // Digits beyond the int range, such as 2147483648, come back from from_chars as an error.
    if (error != std::errc() || end != text.data() + i) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text) {
    const std::size_t length = NumberLength(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    return NumberValue(text);
}

double LeadingDouble(std::string_view text) {
    const std::size_t length = NumberLength(text);
    if (length == 0) return 0.0;
    // For "12abc" only "12" is converted, giving 12.0; for "1e999x" the prefix overflows and gives
    // 0.0.
    return NumberValue(text.substr(0, length)).value_or(0.0);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace kelvane
