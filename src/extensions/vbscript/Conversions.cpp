#include "extensions/vbscript/Conversions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "extensions/vbscript/ScriptError.h"

namespace kelvane::vbs {

namespace {

// Only space, tab, CR and LF count as blanks, so any other whitespace around a number makes
// ParseNumber fail.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Digits of `text` in `base` (16 or 8) as a bit pattern of up to 32 bits,
// read as VBScript reads &H and &O literals: a 16-bit signed value when it
// fits 16 bits, else 32-bit signed.
std::optional<double> ParseRadix(std::string_view digits, int base) {
    // At most eight hex or eleven octal digits keep the 64-bit accumulator from overflowing.
    // Eleven octal digits can still pass 32 bits, which the test after the loop rejects.
    if (digits.empty() || digits.size() > (base == 16 ? 8u : 11u)) return std::nullopt;
    std::uint64_t bits = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0 || digit >= base) return std::nullopt;
        bits = bits * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    if (bits > 0xFFFFFFFFu) return std::nullopt;
    // Worked: "FFFF" is 65535, which fits 16 bits, so the Integer cast gives -1. "10000" is 65536
    // and stays 65536 as a Long. "FFFFFFFF" becomes the Long -1.
    if (bits <= 0xFFFF) return static_cast<std::int16_t>(bits);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

// `text` with `digits` significant digits in scientific form: the digit
// string (no trailing zeros, at least one digit) and the decimal exponent.
void SignificantDigits(double value, int digits, std::string& mantissa, int& exponent) {
    char buffer[64];
    // printf rounds to the requested digits and may carry into the exponent: 9.9999999999999999
    // printed with 15 digits is 1.00000000000000e+01. For that reason the exponent is read back
    // from the printed text rather than computed from the value.
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    std::string_view text(buffer);
    const std::size_t e = text.find('e');
    exponent = std::atoi(buffer + e + 1);
    mantissa.clear();
    // Keeps only the digits, which drops the point between the first digit and the rest.
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') mantissa += c;
    }
    // Dropping trailing zeros makes the mantissa's length the count of digits actually needed. One
    // digit always stays, so the mantissa is never empty.
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
}

// `digits` significant digits; plain notation below 10^`plainExponent`.
std::string FormatWithDigits(double value, int digits, int plainExponent) {
    // Zero, including negative zero, is always written as 0 with no sign. NaN and the infinities
    // get fixed words.
    if (value == 0) return "0";
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string sign = value < 0 ? "-" : "";
    std::string mantissa;
    int exponent = 0;
    SignificantDigits(std::fabs(value), digits, mantissa, exponent);
    // afterPoint counts the mantissa digits that fall after the decimal point in plain notation.
    // For 0.00125 the mantissa "125" with exponent -3 gives 3 - 1 + 3 = 5.
    const int afterPoint = std::max(0, static_cast<int>(mantissa.size()) - 1 - exponent);
    // Plain form needs the exponent below the limit and no more fraction digits than significant
    // digits. 1.5E-20 has afterPoint 21 and stays scientific, and 1E+20 fails the exponent test.
    if (exponent < plainExponent && afterPoint <= digits) {
        std::string text;
        if (exponent < 0) {
            // Below 1: 0.00125 becomes "0." plus 3 - 1 = 2 zeros plus "125".
            text = std::string("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(mantissa);
        } else if (static_cast<int>(mantissa.size()) <= exponent + 1) {
            // Whole number: 1200 has mantissa "12" and exponent 3, so it is padded with two zeros
            // to "1200".
            text = mantissa + std::string(static_cast<std::size_t>(exponent + 1) - mantissa.size(), '0');
        } else {
            // The point falls inside the digits: 1234.5 has mantissa "12345" and exponent 3, split
            // after four digits into "1234.5".
            text = mantissa.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                   mantissa.substr(static_cast<std::size_t>(exponent + 1));
        }
        return sign + text;
    }
    std::string text = mantissa.substr(0, 1);
    if (mantissa.size() > 1) text.append(".").append(mantissa, 1);
    char power[16];
    // The exponent always carries a sign and at least two digits, as in 1E+20, 1.5E-20 and 1E+100.
    std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return sign + text + power;
}

// Marked noreturn, which lets switch cases end in this call without a return after it.
[[noreturn]] void Mismatch() {
    throw RuntimeError(kTypeMismatch);
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
    // Trimming both ends first means "  12  " parses, while "1 2" reaches the final length check
    // and fails.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // The prefix must be followed by at least one character. A sign before & fails, because the
    // sign is read only on the decimal path, where the & is not a digit.
    if (text.size() > 2 && text[0] == '&') {
        const char radix = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
        if (radix == 'H') return ParseRadix(text.substr(2), 16);
        if (radix == 'O') return ParseRadix(text.substr(2), 8);
        return std::nullopt;
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits, an optional point and digits, an optional exponent.
    std::size_t i = 0, digits = 0;
    // The whole shape is validated before from_chars, which would otherwise stop at the first
    // unexpected character and accept just a prefix. digits counts both sides of the point, so "."
    // alone fails while ".5" and "5." pass.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" are
    // rejected.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j >= text.size() || !std::isdigit(static_cast<unsigned char>(text[j]))) return std::nullopt;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            ++j;
        i = j;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    // Only unsigned text reaches here. The sign was removed earlier because from_chars does not
    // accept a leading plus.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text beyond the double range comes back as an error or as infinity, and either way it is not
    // a number.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string FormatDouble(double value) {
    // Worked: 123456789012345 stays plain, while 1E15 has exponent 15, which is not below 15, so
    // it prints as 1E+15.
    return FormatWithDigits(value, 15, 15);
}

std::string FormatSingle(float value) {
    return FormatWithDigits(value, 7, 7);
}

std::string FormatDate(double days) {
    // Using floor keeps the fraction in [0, 1) for negative days too, so -0.25 reads as day -1 at
    // 18:00, which is 6:00:00 PM. The fraction times 86400 is rounded to whole seconds.
    const double whole = std::floor(days);
    const auto seconds = static_cast<long>(std::lround((days - whole) * 86400.0));
    // Day 25569 counted from 30 December 1899 is 1 January 1970, so this shifts the day count to
    // the epoch that gmtime_r expects. Using UTC keeps the local time zone out of the date.
    const auto t = static_cast<std::time_t>((whole - 25569.0) * 86400.0);
    std::tm date{};
    gmtime_r(&t, &date);
    // Worked: 2.5 gives day 2 (1/1/1900) and 43200 seconds, so h is 12 and the text is "1/1/1900
    // 12:00:00 PM". Hour 0 also shows as 12, with AM.
    const long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %ld:%02ld:%02ld %s", date.tm_mon + 1, date.tm_mday,
                  date.tm_year + 1900, h % 12 == 0 ? 12 : h % 12, m, s, h < 12 ? "AM" : "PM");
    return text;
}

double RoundHalfEven(double value) {
    // Worked: 2.5 gives 2 and 3.5 gives 4. -2.5 floors to -3 with fraction 0.5, and since fmod(-3,
    // 2) is -1, the result is -2.
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5) return down + 1;
    if (fraction < 0.5) return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

Value IntegerValue(std::int64_t value) {
    // Worked: 100 becomes an Integer, 40000 a Long, and 3000000000 a Double.
    if (value >= -32768 && value <= 32767) return Value::Integer(static_cast<std::int16_t>(value));
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        return Value::Long(static_cast<std::int32_t>(value));
    }
    return Value::Double(static_cast<double>(value));
}

double ToDouble(const Value& value) {
    // Booleans give -1 and 0. Date and Currency are both held as doubles and returned unchanged.
    // Text that is not a number, objects and any type not listed are a Type mismatch.
    switch (value.type()) {
        case Type::Empty:
            return 0;
        case Type::Null:
            throw RuntimeError(kInvalidNull);
        case Type::Integer:
            return value.integer();
        case Type::Long:
            return value.longValue();
        case Type::Single:
            return value.single();
        case Type::Double:
        case Type::Date:
        case Type::Currency:
            return value.dbl();
        case Type::Boolean:
            return value.boolean() ? -1 : 0;
        case Type::Byte:
            return value.byte();
        case Type::String:
            if (const auto number = ParseNumber(value.str())) return *number;
            Mismatch();
        default:
            Mismatch();
    }
}

std::int32_t ToLong(const Value& value) {
    switch (value.type()) {
        case Type::Integer:
            return value.integer();
        case Type::Long:
            return value.longValue();
        case Type::Boolean:
            return value.boolean() ? -1 : 0;
        case Type::Byte:
            return value.byte();
        case Type::Empty:
            return 0;
        default:
            break;
    }
    const double rounded = RoundHalfEven(ToDouble(value));
    // Written as a negated range test so that a NaN, which fails every comparison, also ends in
    // Overflow.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) throw RuntimeError(kOverflow);
    return static_cast<std::int32_t>(rounded);
}

std::int16_t ToInteger(const Value& value) {
    // Unlike ToLong, every type takes the double path. 32767.5 rounds half to even to 32768 and
    // overflows.
    const double rounded = RoundHalfEven(ToDouble(value));
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw RuntimeError(kOverflow);
    return static_cast<std::int16_t>(rounded);
}

std::uint8_t ToByte(const Value& value) {
    if (value.type() == Type::Boolean) return value.boolean() ? 255 : 0;
    const double rounded = RoundHalfEven(ToDouble(value));
    if (!(rounded >= 0.0 && rounded <= 255.0)) throw RuntimeError(kOverflow);
    return static_cast<std::uint8_t>(rounded);
}

bool ToBool(const Value& value) {
    switch (value.type()) {
        case Type::Boolean:
            return value.boolean();
        case Type::Null:
            throw RuntimeError(kInvalidNull);
        case Type::String: {
            std::string lower;
            for (char c : value.str())
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == "true" || lower == "#true#") return true;
            if (lower == "false" || lower == "#false#") return false;
            return ToDouble(value) != 0;
        }
        default:
            return ToDouble(value) != 0;
    }
}

Value ToNumber(const Value& value) {
    switch (value.type()) {
        case Type::Empty:
            return Value::Integer(0);
        case Type::Boolean:
            return Value::Integer(value.boolean() ? -1 : 0);
        case Type::Integer:
        case Type::Long:
        case Type::Single:
        case Type::Double:
        case Type::Byte:
        case Type::Currency:
        case Type::Date:
            return value;
        default:
            return Value::Double(ToDouble(value));
    }
}

std::string ToText(const Value& value) {
    // The integer types print through to_string, and Currency prints as a Double. Only Null and
    // types with no text form fail.
    switch (value.type()) {
        case Type::Empty:
            return "";
        case Type::Null:
            throw RuntimeError(kInvalidNull);
        case Type::Integer:
            return std::to_string(value.integer());
        case Type::Long:
            return std::to_string(value.longValue());
        case Type::Byte:
            return std::to_string(value.byte());
        case Type::Single:
            return FormatSingle(value.single());
        case Type::Double:
        case Type::Currency:
            return FormatDouble(value.dbl());
        case Type::Date:
            return FormatDate(value.dbl());
        case Type::Boolean:
            return value.boolean() ? "True" : "False";
        case Type::String:
            return value.str();
        default:
            Mismatch();
    }
}

int VarTypeOf(const Value& value) {
    // For every other type, the VarType is the numeric value of its Type enumerator, so that
    // numbering carries meaning outside this file.
    if (value.IsArray()) return 8204;  // arrays of Variant
    return static_cast<int>(value.type());
}

std::string TypeNameOf(const Value& value) {
    // An Object holding no object reads as "Nothing". A type value not listed falls through to
    // "Unknown".
    switch (value.type()) {
        case Type::Empty: return "Empty";
        case Type::Null: return "Null";
        case Type::Integer: return "Integer";
        case Type::Long: return "Long";
        case Type::Single: return "Single";
        case Type::Double: return "Double";
        case Type::Currency: return "Currency";
        case Type::Date: return "Date";
        case Type::String: return "String";
        case Type::Object: return value.object() != nullptr ? "Object" : "Nothing";
        case Type::Error: return "Error";
        case Type::Boolean: return "Boolean";
        case Type::Byte: return "Byte";
        case Type::Array: return "Variant()";
    }
    return "Unknown";
}

}  // namespace kelvane::vbs
