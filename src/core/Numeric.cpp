/*
 * IntegerLabel prints a truncated double through Format, using %d within the int range and %.0f
 * beyond it.
 */
#include "core/Numeric.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace kelvane {

std::string IntegerLabel(double value) {
    if (std::isnan(value)) return "0";
    const double whole = std::trunc(value);
    if (whole >= -2147483648.0 && whole <= 2147483647.0)
        return Format("%d", static_cast<int>(whole));
    return Format("%.0f", whole);
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list count;
    // The measuring call uses up its va_list, so the writing call needs this separate copy.
    va_copy(count, args);
    const int size = std::vsnprintf(nullptr, 0, format, count);
    va_end(count);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    // The size + 1 lets vsnprintf write its terminator into the string's own closing null.
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

}  // namespace kelvane
