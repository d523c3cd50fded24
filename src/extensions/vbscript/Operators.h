#pragma once

#include <cstdint>

#include "extensions/vbscript/Conversions.h"
#include "extensions/vbscript/Value.h"

namespace kelvane::vbs {

// The operators of expressions, with VBScript's result types: + - * give the
// narrowest of Integer, Long and Double that holds the result (Double as
// soon as an operand is one), / and ^ a Double, \ and Mod an integer of
// operands rounded half to even; Null propagates.

enum class BinaryOp {
    Add, Subtract, Multiply, Divide, IntDivide, Mod, Power, Concat,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Is,
    And, Or, Xor, Eqv, Imp,
};

// `leftLiteral` / `rightLiteral`: the operand is written as a number literal,
// which makes a comparison with a string compare numerically.
Value Binary(BinaryOp op, const Value& left, const Value& right, bool leftLiteral = false,
             bool rightLiteral = false, const Limits& limits = {});

// The common case of numbers without detours: + - * and the comparisons of
// two Integers, Longs or Doubles. False (and `result` untouched) for
// anything else, which Binary handles.
inline bool FastBinary(BinaryOp op, const Value& a, const Value& b, Value& result) {
    const auto plain = [](Type t) { return t == Type::Integer || t == Type::Long || t == Type::Double; };
    if (!plain(a.type()) || !plain(b.type())) return false;
    const auto whole = [](const Value& v) -> std::int64_t {
        return v.type() == Type::Integer ? v.integer() : v.longValue();
    };
    const bool real = a.type() == Type::Double || b.type() == Type::Double;
    const double x = a.type() == Type::Double ? a.dbl() : static_cast<double>(whole(a));
    const double y = b.type() == Type::Double ? b.dbl() : static_cast<double>(whole(b));
    switch (op) {
        case BinaryOp::Add:
        case BinaryOp::Subtract:
        case BinaryOp::Multiply: {
            if (real) {
                const double r = op == BinaryOp::Add        ? x + y
                                 : op == BinaryOp::Subtract ? x - y
                                                            : x * y;
                if (r - r != 0) return false;  // beyond the Double range: Binary says Overflow
                result = Value::Double(r);
                return true;
            }
            const std::int64_t i = whole(a), j = whole(b);
            const std::int64_t r = op == BinaryOp::Add ? i + j : op == BinaryOp::Subtract ? i - j : i * j;
            if (a.type() == Type::Integer && b.type() == Type::Integer) {
                result = IntegerValue(r);
            } else if (r >= INT32_MIN && r <= INT32_MAX) {
                result = Value::Long(static_cast<std::int32_t>(r));
            } else {
                result = Value::Double(static_cast<double>(r));
            }
            return true;
        }
        case BinaryOp::Equal: result = Value::Boolean(x == y); return true;
        case BinaryOp::NotEqual: result = Value::Boolean(x != y); return true;
        case BinaryOp::Less: result = Value::Boolean(x < y); return true;
        case BinaryOp::Greater: result = Value::Boolean(x > y); return true;
        case BinaryOp::LessEqual: result = Value::Boolean(x <= y); return true;
        case BinaryOp::GreaterEqual: result = Value::Boolean(x >= y); return true;
        default: return false;
    }
}

Value Negate(const Value& value);
Value Not(const Value& value);

// The comparison of two values for Select Case and the like: -1, 0, 1, or
// Null when either is Null.
Value Compare(const Value& left, const Value& right, bool leftLiteral, bool rightLiteral);

// Whether a Case item matches the Select's value: equal as = compares them;
// a number never matches text that is not a number (no Type mismatch).
bool CaseMatches(const Value& subject, const Value& item, bool subjectLiteral, bool itemLiteral);

}  // namespace kelvane::vbs
