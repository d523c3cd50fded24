/*
 * Turns dialog text into numbers, with 0 for anything unreadable, and rounds typed lengths to
 * whole blocks.
 */
#include "shell/DialogText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kelvane {

namespace {

// Text beyond 79 characters is ignored before parsing.
constexpr std::size_t kFieldLength = 79;

std::string_view Field(std::string_view text) {
    return text.substr(0, kFieldLength);
}

}  // namespace

int ReadDialogInt(std::string_view text) {
    text = Field(text);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // " 12 " gives 12; "12a", "", "+" and out-of-range values give 0.
    if (text.empty() || ec != std::errc() || ptr != end) return 0;
    return value;
}

double ReadDialogDouble(std::string_view text) {
    const std::string field(Field(text));
    // strtod reads a leading number and ignores the rest; infinity and NaN become 0.
    const double value = std::strtod(field.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

int RoundDialogLength(int typed) {
    // Rounds up to a multiple of 1024, so 1000 gives 1024; anything above 204800 gives 200000.
    const long long rounded = (typed + 1023LL) / 1024 * 1024;
    return rounded > 204800 ? 200000 : static_cast<int>(rounded);
}

std::string DialogInt(int value) {
    return std::to_string(value);
}

}  // namespace kelvane
