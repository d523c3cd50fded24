#include "shell/DialogText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kelvane {

namespace {

constexpr std::size_t kFieldLength = 79;

std::string_view Field(std::string_view text) { return text.substr(0, kFieldLength); }

}  // namespace

int ReadDialogInt(std::string_view text) {
    text = Field(text);
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        digits = true;
        if (value > std::numeric_limits<int>::max() + 1LL) return 0;
    }
    if (!digits) return 0;
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(value);
}

double ReadDialogDouble(std::string_view text) {
    const std::string field(Field(text));
    const double value = std::strtod(field.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

std::string DialogInt(int value) { return std::to_string(value); }

}  // namespace kelvane
