/*
 * Implements the VBScript built-in functions and named constants as one table, kBuiltins, searched
 * by name. The binder maps a name to its table index with FindBuiltin. At run time CallBuiltin
 * drops trailing left-out arguments, checks the count against the entry's minimum and maximum, and
 * calls the entry's function with the argument span and the Runtime. The functions convert
 * arguments with the Conversions helpers, report errors by throwing RuntimeError, and use the
 * Runtime for its size limits, its random-number state and the host's dialogs. Many pass a Null
 * argument back unchanged.
 */
#include "extensions/vbscript/Builtins.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "extensions/vbscript/Conversions.h"
#include "extensions/vbscript/Runtime.h"
#include "extensions/vbscript/ScriptError.h"

namespace kelvane::vbs {

namespace {

using Args = std::span<const Value>;

// Raised for an argument outside a function's allowed range, such as a negative length or a bad
// compare mode.
[[noreturn]] void Invalid() {
    throw RuntimeError(kInvalidCall);
}

std::string Lower(std::string text) {
    // Works byte by byte; each byte is passed as unsigned char so that tolower receives a valid
    // value for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The text of an argument; Null stays a marker the caller handles.
std::string Text(const Value& v) {
    return ToText(v);
}

// Whether argument `i` was given (not left out, nor past the end).
bool Given(Args args, std::size_t i) {
    // An index past the end counts as not given, so callers need no separate size check for
    // optional trailing arguments.
    return i < args.size() && !args[i].IsMissing();
}

// A compare argument: 0 binary (the default), 1 text; anything else: 5.
bool TextCompare(Args args, std::size_t at) {
    if (!Given(args, at)) return false;
    const std::int32_t compare = ToLong(args[at]);
    // 0 and 1 are the only accepted modes; e.g. a mode of 2 raises kInvalidCall rather than
    // falling back to binary.
    if (compare != 0 && compare != 1) Invalid();
    return compare == 1;
}

std::size_t Find(const std::string& haystack, const std::string& needle, std::size_t from, bool text) {
    // A text compare lowercases copies of both strings; lowercasing keeps lengths, so a position
    // found in the copy indexes the original text too.
    if (!text) return haystack.find(needle, from);
    return Lower(haystack).find(Lower(needle), from);
}

Value Checked(const Limits& limits, std::string text) {
    // A result longer than limits.stringBytes raises kOutOfMemory instead of becoming a value.
    if (text.size() > limits.stringBytes) throw RuntimeError(kOutOfMemory);
    return Value::String(std::move(text));
}

const ArrayData& ArrayOf(const Value& v) {
    if (!v.IsArray()) throw RuntimeError(kTypeMismatch);
    return v.array();
}

Value Bound(Args args, bool upper) {
    const ArrayData& array = ArrayOf(args[0]);
    // Dimensions count from 1: UBound(a, 2) reads upper[1], and a dimension of 0 or beyond
    // upper.size() is out of range.
    const std::int32_t dimension = Given(args, 1) ? ToLong(args[1]) : 1;
    if (dimension < 1 || dimension > static_cast<std::int32_t>(array.upper.size())) {
        throw RuntimeError(kSubscriptOutOfRange);
    }
    // Lower bounds are 0 in every dimension.
    return Value::Long(upper ? array.upper[static_cast<std::size_t>(dimension - 1)] : 0);
}

// A position or count the string functions give: a Long.
Value Position(std::size_t at) {
    // Callers pass 1-based positions, with 0 meaning not found.
    return Value::Long(static_cast<std::int32_t>(at));
}

// VB's random numbers: a 24-bit linear congruential generator.
float NextRandom(Runtime& rt) {
    // The state keeps 24 bits: starting from 0 the next state is 12820163, which is below 2^24 and
    // so unchanged by the mask.
    rt.random = (rt.random * 1140671485u + 12820163u) & 0xFFFFFFu;
    // Dividing by 2^24 maps the state into [0, 1): 12820163 gives about 0.7641.
    rt.lastRandom = static_cast<float>(rt.random) / 16777216.0f;
    return rt.lastRandom;
}

Value Rnd(Args args, Runtime& rt) {
    if (!args.empty()) {
        const double x = ToDouble(args[0]);
        // Rnd(0) repeats the last number; a negative x reseeds from its Single bit pattern, so the
        // same negative argument restarts the same sequence; a positive x or no argument just
        // advances.
        if (x == 0) return Value::Single(rt.lastRandom);
        if (x < 0) {
            const float seed = static_cast<float>(x);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &seed, sizeof bits);
            // The seed adds the top byte of the float's bits to the low bits and keeps 24 of them.
            rt.random = (bits + (bits >> 24)) & 0xFFFFFFu;
        }
    }
    return Value::Single(NextRandom(rt));
}

// Hex and Oct: the bits of an Integer (Byte, Boolean, Empty) are 16, of
// anything else those of a Long: Hex(-1) is FFFF, Hex(-32768) (a Long) FFFF8000.
std::string Radix(const Value& v, int base) {
    // Conversion goes through ToLong first, so a fractional argument is reduced to a whole number
    // before its digits are taken.
    const std::int32_t value = ToLong(v);
    auto bits = static_cast<std::uint32_t>(value);
    const bool sixteen = v.type() == Type::Integer || v.type() == Type::Byte ||
                         v.type() == Type::Boolean || v.type() == Type::Empty;
    if (sixteen) bits &= 0xFFFFu;
    std::string digits;
    // Digits come out lowest first and are reversed: Hex(255) gives "FF", Oct(8) gives "10"; the
    // do-while still gives "0" for zero.
    do {
        digits += "0123456789ABCDEF"[bits % static_cast<unsigned>(base)];
        bits /= static_cast<unsigned>(base);
    } while (bits != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// FormatNumber(x[, digits[, leadingDigit[, parens[, group]]]]): `digits`
// after the point (-1 or left out: 2); the switches are -1 (True), 0
// (False) or -2 (the default: a leading zero, a minus sign, thousands
// grouped with ",").
Value FormatNumber(Args args) {
    // A Null number is returned as it is.
    if (args[0].IsNull()) return args[0];
    const double value = ToDouble(args[0]);
    std::int32_t digits = Given(args, 1) ? ToLong(args[1]) : -1;
    if (digits == -1) digits = 2;
    // Any digits value outside 0..255, other than -1, raises kInvalidCall.
    if (digits < 0 || digits > 255) Invalid();
    const auto choice = [&](std::size_t i, bool otherwise) {
        if (!Given(args, i)) return otherwise;
        const std::int32_t tristate = ToLong(args[i]);
        if (tristate != -2 && tristate != -1 && tristate != 0) Invalid();
        // -2 means the function's default for that switch; e.g. a group argument of -2 still
        // groups.
        return tristate == -2 ? otherwise : tristate == -1;
    };
    const bool leadingDigit = choice(2, true), parens = choice(3, false), group = choice(4, true);
    char buffer[400];
    // The magnitude is formatted, and the sign and its style are added at the end.
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, std::fabs(value));
    const std::string text(buffer);
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string shown;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes before each digit whose count of digits to its right is a multiple of 3:
        // 1234567 becomes 1,234,567.
        if (group && i > 0 && (whole.size() - i) % 3 == 0) shown += ',';
        shown += whole[i];
    }
    // With leadingDigit False a lone zero before the point is dropped: 0.5 shows as .50.
    if (!leadingDigit && shown == "0" && point != std::string::npos) shown.clear();
    if (point != std::string::npos) shown += text.substr(point);
    // A negative value that rounds to all zeros shows no sign: -0.001 with 2 digits is 0.00; with
    // parens True, -1 shows as (1.00).
    const bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;
    if (!negative) return Value::String(shown);
    return Value::String(parens ? "(" + shown + ")" : "-" + shown);
}

// Split counts its fields first and takes their array's share of the budget
// before making any of them, so a huge split stops (7) before it grows.
Value Split(Args args, const Limits& limits) {
    const std::string text = Text(args[0]);
    // The delimiter defaults to one space, and most -1 means no limit on the number of fields.
    const std::string delimiter = Given(args, 1) ? Text(args[1]) : " ";
    const std::int32_t most = Given(args, 2) ? ToLong(args[2]) : -1;
    if (most < -1) Invalid();
    const bool textCompare = TextCompare(args, 3);
    const std::string haystack = textCompare ? Lower(text) : text;
    const std::string needle = textCompare ? Lower(delimiter) : delimiter;
    // Each field ends where a delimiter starts, up to `most` fields.
    const auto eachField = [&](auto&& field) {
        if (text.empty()) return;
        std::size_t start = 0;
        for (std::int64_t fields = 1;; ++fields) {
            const std::size_t at = needle.empty() || (most > 0 && fields == most)
                                       ? std::string::npos
                                       : haystack.find(needle, start);
            if (at == std::string::npos) break;
            field(start, at);
            start = at + needle.size();
        }
        field(start, text.size());
    };
    std::size_t count = 0;
    // The first pass only counts, so the budget is checked before any string is made.
    eachField([&](std::size_t, std::size_t) { ++count; });
    if (count > limits.arrayElements) throw RuntimeError(kOutOfMemory);
    auto array = std::make_shared<ArrayData>();
    // The array's memory share is taken with Charge before the items are made.
    array->charge = Charge(count * sizeof(Value));
    array->items.reserve(count);
    eachField([&](std::size_t from, std::size_t to) {
        array->items.push_back(Value::String(text.substr(from, to - from)));
    });
    // Empty text gives count 0 and upper bound -1, an array with no elements.
    array->upper = {static_cast<int>(count) - 1};
    return Value::Array(std::move(array));
}

// Replace of Null text is an error (Invalid use of Null), as its other
// arguments' Nulls are.
Value Replace(Args args, const Limits& limits) {
    const std::string text = Text(args[0]), find = Text(args[1]), with = Text(args[2]);
    const std::int32_t start = Given(args, 3) ? ToLong(args[3]) : 1;
    const std::int32_t count = Given(args, 4) ? ToLong(args[4]) : -1;
    // Start counts from 1, and count -1 means replace every match.
    if (start < 1 || count < -1) Invalid();
    const bool textCompare = TextCompare(args, 5);
    if (static_cast<std::size_t>(start) > text.size()) return Value::String("");
    // The part before start is dropped from the result: Replace("abcabc", "a", "x", 3) gives
    // "cxbc"; a start past the end gives "".
    std::string source = text.substr(static_cast<std::size_t>(start - 1));
    // An empty find or a count of 0 returns the tail from start unchanged.
    if (find.empty() || count == 0) return Checked(limits, source);
    std::string result;
    std::size_t from = 0;
    int replaced = 0;
    while (count < 0 || replaced < count) {
        const std::size_t at = Find(source, find, from, textCompare);
        if (at == std::string::npos) break;
        result += source.substr(from, at - from);
        result += with;
        // The size is checked while the result grows, so a huge replacement stops before the whole
        // string is built.
        if (result.size() > limits.stringBytes) throw RuntimeError(kOutOfMemory);
        // The search resumes after the match in the source, so matches never overlap and inserted
        // text is never searched: Replace("aaa", "aa", "b") gives "ba".
        from = at + find.size();
        ++replaced;
    }
    result += source.substr(from);
    return Checked(limits, std::move(result));
}

Value Mid(Args args) {
    if (args[0].IsNull()) return Value::Null();
    const std::string text = Text(args[0]);
    const std::int32_t start = ToLong(args[1]);
    // Start counts from 1; a start of 0 or less raises kInvalidCall.
    if (start < 1) Invalid();
    std::int32_t length = Given(args, 2) ? ToLong(args[2]) : static_cast<std::int32_t>(text.size());
    if (length < 0) Invalid();
    if (static_cast<std::size_t>(start) > text.size()) return Value::String("");
    // A length past the end is clipped by substr: Mid("hello", 4, 10) gives "lo".
    return Value::String(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length)));
}

Value InStr(Args args) {
    std::size_t first = 0, at = 0;
    // When a third argument is given, the first is the start position and the two strings move to
    // args[1] and args[2]: InStr(2, "abab", "b") searches from index 1 and gives 2.
    if (args.size() >= 3 && !args[2].IsMissing()) {
        if (args[0].IsNull()) throw RuntimeError(kInvalidNull);
        const std::int32_t start = ToLong(args[0]);
        if (start < 1) Invalid();
        first = static_cast<std::size_t>(start - 1);
        at = 1;
    }
    // A Null string gives Null, but a Null start was already refused above.
    if (args[at].IsNull() || args[at + 1].IsNull()) return Value::Null();
    const std::string text = Text(args[at]), find = Text(args[at + 1]);
    const bool textCompare = TextCompare(args, at + 2);
    // A start past the text's end gives 0, while an empty find gives the start itself: InStr(3,
    // "abc", "") is 3 and InStr(5, "abc", "") is 0.
    if (first > text.size()) return Position(0);
    if (find.empty()) return Position(first + 1);
    const std::size_t found = Find(text, find, first, textCompare);
    return Position(found == std::string::npos ? 0 : found + 1);
}

Value InStrRev(Args args) {
    if (args[0].IsNull() || args[1].IsNull()) return Value::Null();
    const std::string text = Text(args[0]), find = Text(args[1]);
    std::int32_t start = Given(args, 2) ? ToLong(args[2]) : -1;
    if (start == 0 || start < -1) Invalid();
    const bool textCompare = TextCompare(args, 3);
    // A start of -1 means the text's length, so the search covers the whole text.
    if (start == -1) start = static_cast<std::int32_t>(text.size());
    if (static_cast<std::size_t>(start) > text.size()) return Position(0);
    if (find.empty()) return Position(static_cast<std::size_t>(start));
    const std::string haystack = textCompare ? Lower(text) : text;
    const std::string needle = textCompare ? Lower(find) : find;
    // A needle longer than the part up to start cannot fit, so 0 is returned before the unsigned
    // subtraction below.
    if (needle.size() > static_cast<std::size_t>(start)) return Position(0);
    // Searching back from start - needle.size() keeps only matches that end by position start:
    // InStrRev("abcabc", "bc", 4) searches from index 2 and finds the match at 2.
    const std::size_t found = haystack.rfind(needle, static_cast<std::size_t>(start) - needle.size());
    return Position(found == std::string::npos ? 0 : found + 1);
}

Value Trimmed(const Value& v, bool left, bool right) {
    if (v.IsNull()) return v;
    std::string text = Text(v);
    std::size_t begin = 0, end = text.size();
    // Only the space character is trimmed; tabs and line ends stay.
    while (left && begin < end && text[begin] == ' ')
        ++begin;
    while (right && end > begin && text[end - 1] == ' ')
        --end;
    return Value::String(text.substr(begin, end - begin));
}

// Round keeps the subtype of a whole number (Byte, Integer, Long, Boolean:
// Round(True) is True) and of a Single; everything else gives a Double.
Value Rounded(Args args) {
    if (args[0].IsNull()) return args[0];
    // Negative places raise kInvalidCall, even for the whole-number types that are returned below
    // without rounding.
    const std::int32_t places = Given(args, 1) ? ToLong(args[1]) : 0;
    if (places < 0) Invalid();
    switch (args[0].type()) {
        case Type::Byte:
        case Type::Integer:
        case Type::Long:
        case Type::Boolean:
            return args[0];
        case Type::Empty:
            // Round(Empty) is the Integer 0.
            return Value::Integer(0);
        default:
            break;
    }
    const double x = ToDouble(args[0]);
    const double scale = std::pow(10.0, places);
    // x is scaled by 10^places, rounded by RoundHalfEven and scaled back; when x * scale is not
    // finite, x is returned unrounded.
    const double r = std::isfinite(x * scale) ? RoundHalfEven(x * scale) / scale : x;
    if (args[0].type() == Type::Single) return Value::Single(static_cast<float>(r));
    return Value::Double(r);
}

Value WholePart(const Value& v, bool floor) {
    if (v.IsNull()) return v;
    switch (v.type()) {
        case Type::Integer:
        case Type::Long:
        case Type::Byte:
            return v;
        case Type::Boolean:
        case Type::Empty:
            // Boolean True gives -1 and False or Empty gives 0, both made by IntegerValue.
            return IntegerValue(v.type() == Type::Boolean && v.boolean() ? -1 : 0);
        default: {
            const double x = ToDouble(v);
            // Int floors and Fix truncates: Int(-2.5) is -3 and Fix(-2.5) is -2.
            const double r = floor ? std::floor(x) : std::trunc(x);
            return v.type() == Type::Single ? Value::Single(static_cast<float>(r)) : Value::Double(r);
        }
    }
}

// Abs keeps the subtype where the result fits it: a Byte stays a Byte, an
// Integer an Integer (Abs of -32768 a Long), a Long a Long (else a Double).
Value Absolute(const Value& v) {
    switch (v.type()) {
        case Type::Null:
        case Type::Byte:
            return v;
        case Type::Integer:
        case Type::Boolean:
        case Type::Empty:
            // The magnitude is taken in long long, so -32768 does not overflow before IntegerValue
            // receives it.
            return IntegerValue(std::llabs(static_cast<long long>(ToLong(v))));
        case Type::Long: {
            const long long magnitude = std::llabs(static_cast<long long>(v.longValue()));
            // Abs(-2147483648) is too large for a Long and becomes the Double 2147483648.
            return magnitude <= 2147483647LL ? Value::Long(static_cast<std::int32_t>(magnitude))
                                             : Value::Double(static_cast<double>(magnitude));
        }
        case Type::Single:
            return Value::Single(std::fabs(v.single()));
        default:
            return Value::Double(std::fabs(ToDouble(v)));
    }
}

// One table entry: a lowercase name, the allowed argument counts, and the function that computes
// the result.
struct Builtin {
    const char* name;
    int minArgs, maxArgs;
    Value (*run)(Args args, Runtime& rt);
};

double NumberArg(Args args) {
    return ToDouble(args[0]);
}

Value Math(Args args, double (*f)(double)) {
    if (args[0].IsNull()) return args[0];
    // The trig functions pass Null through and otherwise return a Double.
    return Value::Double(f(NumberArg(args)));
}

// Each body becomes a captureless lambda, which converts to the run function pointer; the casts to
// void silence unused-parameter warnings.
#define FN(...) [](Args args, Runtime & rt) -> Value { (void)args; (void)rt; __VA_ARGS__ }
// A constant is a built-in that takes no arguments and returns a fixed value.
#define CONSTANT(name, value) {name, 0, 0, FN(return value;)}

// FindBuiltin's index into this table is what the binder stores in NameExpr::builtin and what
// CallBuiltin receives, so an entry's position is its identity within one build. Exp raises
// kOverflow for a result that is not finite, Sqr refuses negatives, Log refuses zero and
// negatives, and CSng raises kOverflow beyond the largest Single.
const Builtin kBuiltins[] = {
    // Math.
    {"abs", 1, 1, FN(return Absolute(args[0]);)},
    {"atn", 1, 1, FN(return Math(args, [](double x) { return std::atan(x); });)},
    {"cos", 1, 1, FN(return Math(args, [](double x) { return std::cos(x); });)},
    {"sin", 1, 1, FN(return Math(args, [](double x) { return std::sin(x); });)},
    {"tan", 1, 1, FN(return Math(args, [](double x) { return std::tan(x); });)},
    {"exp", 1, 1,
     FN(if (args[0].IsNull()) return args[0]; const double r = std::exp(ToDouble(args[0]));
        if (!std::isfinite(r)) throw RuntimeError(kOverflow); return Value::Double(r);)},
    {"sqr", 1, 1,
     FN(if (args[0].IsNull()) return args[0]; const double x = ToDouble(args[0]);
        if (x < 0) Invalid(); return Value::Double(std::sqrt(x));)},
    {"log", 1, 1,
     FN(if (args[0].IsNull()) return args[0]; const double x = ToDouble(args[0]);
        if (x <= 0) Invalid(); return Value::Double(std::log(x));)},
    {"sgn", 1, 1,
     FN(if (args[0].IsNull()) return args[0]; const double x = ToDouble(args[0]);
        return IntegerValue(x < 0   ? -1
                            : x > 0 ? 1
                                    : 0);)},
    {"int", 1, 1, FN(return WholePart(args[0], true);)},
    {"fix", 1, 1, FN(return WholePart(args[0], false);)},
    {"round", 1, 2, FN(return Rounded(args);)},
    {"rnd", 0, 1, FN(return Rnd(args, rt);)},
    // Conversions.
    {"cbool", 1, 1, FN(return Value::Boolean(ToBool(args[0]));)},
    {"cbyte", 1, 1, FN(return Value::Byte(ToByte(args[0]));)},
    {"cint", 1, 1, FN(return Value::Integer(ToInteger(args[0]));)},
    {"clng", 1, 1, FN(return Value::Long(ToLong(args[0]));)},
    {"csng", 1, 1,
     FN(const double x = ToDouble(args[0]);
        if (std::fabs(x) > 3.402823466e38) throw RuntimeError(kOverflow);
        return Value::Single(static_cast<float>(x));)},
    {"cdbl", 1, 1, FN(return Value::Double(ToDouble(args[0]));)},
    {"cstr", 1, 1, FN(return Value::String(Text(args[0]));)},
    {"hex", 1, 1,
     FN(if (args[0].IsNull()) return args[0]; return Value::String(Radix(args[0], 16));)},
    {"oct", 1, 1,
     FN(if (args[0].IsNull()) return args[0]; return Value::String(Radix(args[0], 8));)},
    {"asc", 1, 1,
     FN(const std::string t = Text(args[0]); if (t.empty()) Invalid();
        return IntegerValue(static_cast<unsigned char>(t[0]));)},
    {"ascw", 1, 1,
     FN(const std::string t = Text(args[0]); if (t.empty()) Invalid();
        return IntegerValue(static_cast<unsigned char>(t[0]));)},
    {"chr", 1, 1,
     FN(const std::int32_t c = ToLong(args[0]); if (c < 0 || c > 255) Invalid();
        return Value::String(std::string(1, static_cast<char>(c)));)},
    {"chrw", 1, 1,
     FN(const std::int32_t c = ToLong(args[0]); if (c < 0 || c > 255) Invalid();
        return Value::String(std::string(1, static_cast<char>(c)));)},
    // Strings.
    {"len", 1, 1, FN(if (args[0].IsNull()) return args[0]; return Position(Text(args[0]).size());)},
    {"left", 2, 2,
     FN(if (args[0].IsNull()) return args[0]; const std::int32_t n = ToLong(args[1]);
        if (n < 0) Invalid();
        return Value::String(Text(args[0]).substr(0, static_cast<std::size_t>(n)));)},
    {"right", 2, 2,
     FN(if (args[0].IsNull()) return args[0]; const std::string t = Text(args[0]);
        const std::int32_t n = ToLong(args[1]); if (n < 0) Invalid();
        const std::size_t k = std::min(t.size(), static_cast<std::size_t>(n));
        return Value::String(t.substr(t.size() - k));)},
    {"mid", 2, 3, FN(return Mid(args);)},
    {"instr", 2, 4, FN(return InStr(args);)},
    {"instrrev", 2, 4, FN(return InStrRev(args);)},
    {"lcase", 1, 1,
     FN(if (args[0].IsNull()) return args[0]; return Value::String(Lower(Text(args[0])));)},
    {"ucase", 1, 1,
     FN(if (args[0].IsNull()) return args[0]; std::string t = Text(args[0]);
        for (char& c
             : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return Value::String(t);)},
    {"trim", 1, 1, FN(return Trimmed(args[0], true, true);)},
    {"ltrim", 1, 1, FN(return Trimmed(args[0], true, false);)},
    {"rtrim", 1, 1, FN(return Trimmed(args[0], false, true);)},
    {"space", 1, 1,
     FN(const std::int32_t n = ToLong(args[0]); if (n < 0) Invalid();
        if (static_cast<std::size_t>(n) > rt.limits.stringBytes) throw RuntimeError(kOutOfMemory);
        return Value::String(std::string(static_cast<std::size_t>(n), ' '));)},
    {"string", 2, 2,
     FN(if (args[0].IsNull() || args[1].IsNull()) return Value::Null();
        const std::int32_t n = ToLong(args[0]); if (n < 0) Invalid();
        if (static_cast<std::size_t>(n) > rt.limits.stringBytes) throw RuntimeError(kOutOfMemory);
        char c = 0; if (args[1].IsString()) {
            // A fill string must not be empty, and only its first byte is used: String(3, "xy")
            // gives "xxx".
            if (args[1].str().empty()) Invalid();
            c = args[1].str()[0];
        } else c = static_cast<char>(ToLong(args[1]) & 0xFF);
        return Value::String(std::string(static_cast<std::size_t>(n), c));)},
    {"replace", 3, 6, FN(return Replace(args, rt.limits);)},
    {"split", 1, 4, FN(return Split(args, rt.limits);)},
    // Join(Null) is Invalid use of Null; a Null element a Type mismatch.
    {"join", 1, 2,
     FN(if (args[0].IsNull()) throw RuntimeError(kInvalidNull);
        const ArrayData& a = ArrayOf(args[0]);
        if (a.upper.size() > 1) throw RuntimeError(kTypeMismatch);
        const std::string d = Given(args, 1) ? Text(args[1]) : " "; std::string r;
        for (std::size_t i = 0; i < a.items.size(); ++i) {
            // Each element is checked as it is reached, so a Null anywhere raises a type mismatch
            // even after earlier elements are joined.
            if (a.items[i].IsNull()) throw RuntimeError(kTypeMismatch);
            if (i > 0) r += d;
            r += Text(a.items[i]);
            // The growing result is checked against stringBytes after each element, not once at
            // the end.
            if (r.size() > rt.limits.stringBytes) throw RuntimeError(kOutOfMemory);
        } return Value::String(r);)},
    {"strcomp", 2, 3,
     FN(
         if (args[0].IsNull() || args[1].IsNull()) return Value::Null();
         std::string a = Text(args[0]), b = Text(args[1]); if (TextCompare(args, 2)) {
             // Both strings are lowercased for a text compare, so StrComp("A", "a", 1) is 0.
             a = Lower(a);
             b = Lower(b);
         } const int c = a.compare(b);
         return IntegerValue(c < 0   ? -1
                             : c > 0 ? 1
                                     : 0);)},
    {"strreverse", 1, 1,
     FN(std::string t = Text(args[0]); std::reverse(t.begin(), t.end()); return Value::String(t);)},
    // Arrays.
    {"array", 0, 255,
     FN(auto a = std::make_shared<ArrayData>(); a->charge = Charge(args.size() * sizeof(Value));
        a->items.assign(args.begin(), args.end()); a->upper = {static_cast<int>(args.size()) - 1};
        return Value::Array(std::move(a));)},
    {"ubound", 1, 2, FN(return Bound(args, true);)},
    {"lbound", 1, 2, FN(return Bound(args, false);)},
    {"isarray", 1, 1, FN(return Value::Boolean(args[0].IsArray());)},
    // Tests.
    {"isempty", 1, 1, FN(return Value::Boolean(args[0].IsEmpty());)},
    {"isnull", 1, 1, FN(return Value::Boolean(args[0].IsNull());)},
    {"isnumeric", 1, 1,
     FN(if (args[0].IsNumber() || args[0].IsEmpty()) return Value::Boolean(true);
        return Value::Boolean(args[0].IsString() && ParseNumber(args[0].str()).has_value());)},
    {"isobject", 1, 1, FN(return Value::Boolean(args[0].IsObject());)},
    {"typename", 1, 1, FN(return Value::String(TypeNameOf(args[0]));)},
    {"vartype", 1, 1, FN(return IntegerValue(VarTypeOf(args[0]));)},
    {"formatnumber", 1, 5, FN(return FormatNumber(args);)},
    // The user.
    {"msgbox", 1, 3,
     FN(return IntegerValue(
                   rt.services.MessageBox(Text(args[0]), Given(args, 1) ? ToLong(args[1]) : 0,
                                          Given(args, 2) ? Text(args[2]) : std::string()));)},
    {"inputbox", 1, 3,
     FN(const auto answer =
            rt.services.InputBox(Text(args[0]), Given(args, 1) ? Text(args[1]) : std::string(),
                                 Given(args, 2) ? Text(args[2]) : std::string());
        return answer ? Value::String(*answer) : Value();)},
    {"createobject", 1, 2, FN(throw RuntimeError(kCannotCreateObject);)},
    // Time.
    {"now", 0, 0,
     FN(const auto now = std::chrono::system_clock::now();
        const double seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
        std::time_t t = static_cast<std::time_t>(seconds); std::tm local{}; localtime_r(&t, &local);
        return Value::Date(seconds / 86400.0 + 25569.0 +
                           static_cast<double>(local.tm_gmtoff) / 86400.0);)},
    {"timer", 0, 0,
     FN(std::time_t t = std::time(nullptr); std::tm local{}; localtime_r(&t, &local);
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const double fraction = std::chrono::duration<double>(now).count() - static_cast<double>(t);
        return Value::Single(static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 +
                                                local.tm_sec + fraction));)},
    // Constants.
    CONSTANT("vbcrlf", Value::String("\r\n")),
    CONSTANT("vbcr", Value::String("\r")),
    CONSTANT("vblf", Value::String("\n")),
    CONSTANT("vbnewline", Value::String("\r\n")),
    CONSTANT("vbtab", Value::String("\t")),
    CONSTANT("vbnullstring", Value::String("")),
    CONSTANT("vbnullchar", Value::String(std::string(1, '\0'))),
    CONSTANT("vbbinarycompare", IntegerValue(0)),
    CONSTANT("vbtextcompare", IntegerValue(1)),
    CONSTANT("vbtrue", IntegerValue(-1)),
    CONSTANT("vbfalse", IntegerValue(0)),
    CONSTANT("vbempty", IntegerValue(0)),
    CONSTANT("vbnull", IntegerValue(1)),
    CONSTANT("vbinteger", IntegerValue(2)),
    CONSTANT("vblong", IntegerValue(3)),
    CONSTANT("vbsingle", IntegerValue(4)),
    CONSTANT("vbdouble", IntegerValue(5)),
    CONSTANT("vbcurrency", IntegerValue(6)),
    CONSTANT("vbdate", IntegerValue(7)),
    CONSTANT("vbstring", IntegerValue(8)),
    CONSTANT("vbobject", IntegerValue(9)),
    CONSTANT("vberror", IntegerValue(10)),
    CONSTANT("vbboolean", IntegerValue(11)),
    CONSTANT("vbvariant", IntegerValue(12)),
    CONSTANT("vbdataobject", IntegerValue(13)),
    CONSTANT("vbdecimal", IntegerValue(14)),
    CONSTANT("vbbyte", IntegerValue(17)),
    CONSTANT("vbarray", IntegerValue(8192)),
    CONSTANT("vbokonly", IntegerValue(0)),
    CONSTANT("vbokcancel", IntegerValue(1)),
    CONSTANT("vbabortretryignore", IntegerValue(2)),
    CONSTANT("vbyesnocancel", IntegerValue(3)),
    CONSTANT("vbyesno", IntegerValue(4)),
    CONSTANT("vbretrycancel", IntegerValue(5)),
    CONSTANT("vbcritical", IntegerValue(16)),
    CONSTANT("vbquestion", IntegerValue(32)),
    CONSTANT("vbexclamation", IntegerValue(48)),
    CONSTANT("vbinformation", IntegerValue(64)),
    CONSTANT("vbdefaultbutton1", IntegerValue(0)),
    CONSTANT("vbdefaultbutton2", IntegerValue(256)),
    CONSTANT("vbdefaultbutton3", IntegerValue(512)),
    CONSTANT("vbdefaultbutton4", IntegerValue(768)),
    CONSTANT("vbapplicationmodal", IntegerValue(0)),
    CONSTANT("vbsystemmodal", IntegerValue(4096)),
    CONSTANT("vbok", IntegerValue(1)),
    CONSTANT("vbcancel", IntegerValue(2)),
    CONSTANT("vbabort", IntegerValue(3)),
    CONSTANT("vbretry", IntegerValue(4)),
    CONSTANT("vbignore", IntegerValue(5)),
    CONSTANT("vbyes", IntegerValue(6)),
    CONSTANT("vbno", IntegerValue(7)),
    CONSTANT("vbobjecterror", Value::Long(-2147221504)),
};

#undef FN
#undef CONSTANT

}  // namespace

int FindBuiltin(std::string_view name) {
    // A linear search with an exact, case-sensitive match against the lowercase table names; -1
    // when there is none.
    for (std::size_t i = 0; i < std::size(kBuiltins); ++i) {
        if (name == kBuiltins[i].name) return static_cast<int>(i);
    }
    return -1;
}

// Arguments left out at the end count as not given; a required argument
// missing is 449 "Argument not optional", too many 450.
Value CallBuiltin(int builtin, std::span<const Value> args, Runtime& rt) {
    const Builtin& b = kBuiltins[builtin];
    // Trailing left-out arguments are dropped before counting, so a call with arguments (x, left
    // out) counts as one argument.
    while (!args.empty() && args.back().IsMissing())
        args = args.first(args.size() - 1);
    if (static_cast<int>(args.size()) > b.maxArgs) throw RuntimeError(kWrongArguments);
    if (static_cast<int>(args.size()) < b.minArgs) throw RuntimeError(kArgumentNotOptional);
    // A left-out argument in a required position is refused even when the count is met: Left(, 2)
    // has two arguments, but the first is missing.
    for (int i = 0; i < b.minArgs; ++i) {
        if (args[static_cast<std::size_t>(i)].IsMissing()) throw RuntimeError(kArgumentNotOptional);
    }
    return b.run(args, rt);
}

}  // namespace kelvane::vbs
