#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "extensions/vbscript/Value.h"

namespace kelvane::vbs {

// How values turn into one another, as VBScript turns them. Failures throw
// RuntimeError: 13 "Type mismatch", 6 "Overflow", 94 "Invalid use of Null".

// A number written as text: blanks around it, an optional sign, digits with
// an optional point and exponent, or &H / &O followed by hexadecimal or
// octal digits. Nothing for any other text.
std::optional<double> ParseNumber(std::string_view text);

// A Double as text: 15 significant digits, trailing zeros dropped; plain
// notation when |x| < 1E15 and at most 15 digits after the point are needed,
// else d.dddE+XX (two exponent digits at least, always signed).
std::string FormatDouble(double value);
// A Single the same way with 7 significant digits.
std::string FormatSingle(float value);
// A Date (days since 30 December 1899, the fraction the time of day) as
// "M/D/YYYY h:mm:ss AM".
std::string FormatDate(double days);

double ToDouble(const Value& value);
// Rounded half to even; outside the range: Overflow.
std::int32_t ToLong(const Value& value);
std::int16_t ToInteger(const Value& value);
// True becomes 255, as CByte(True) is.
std::uint8_t ToByte(const Value& value);
// Numbers, "True"/"False" and "#TRUE#"/"#FALSE#" in any case, numeric text.
bool ToBool(const Value& value);
// A value as a number for counting (For's start, limit and step): numbers
// as they are, Empty and Booleans as Integers, numeric text as a Double.
Value ToNumber(const Value& value);
std::string ToText(const Value& value);

// Round half to even (banker's rounding), as CInt, CLng and Round do.
double RoundHalfEven(double value);

// The narrowest of Integer, Long and Double that holds the whole number.
Value IntegerValue(std::int64_t value);

// VarType and TypeName of a value.
int VarTypeOf(const Value& value);
std::string TypeNameOf(const Value& value);

}  // namespace kelvane::vbs
