#pragma once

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

Value Negate(const Value& value);
Value Not(const Value& value);

// The comparison of two values for Select Case and the like: -1, 0, 1, or
// Null when either is Null.
Value Compare(const Value& left, const Value& right, bool leftLiteral, bool rightLiteral);

}  // namespace kelvane::vbs
