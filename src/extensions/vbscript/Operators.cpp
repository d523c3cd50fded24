/*
 * Evaluates VBScript's binary and unary operators on Value at run time. Binary first checks the
 * operator for Null propagation, then hands the work to a helper: Arithmetic for + - *, Logical
 * for the bitwise words and Compare for the relations. Each helper picks the result type from the
 * operand ranks given by RankOf, taking the higher of the two with std::max. CaseMatches and the
 * relational operators both go through Compare, so Select Case and = order values the same way. A
 * result beyond its type's range either widens (OfRank turns a too-large Long into a Double) or
 * throws Overflow, never infinity.
 */
#include "extensions/vbscript/Operators.h"

#include <cmath>
#include <limits>

#include "extensions/vbscript/Conversions.h"
#include "extensions/vbscript/ScriptError.h"

namespace kelvane::vbs {

namespace {

// How an operand takes part in arithmetic.
enum class Rank { Byte, Integer, Long, Single, Double };

// Empty and Boolean rank as Integer in arithmetic, so True + True is Integer -2. Every type not
// listed ranks Double, the top of the order that Arithmetic's std::max relies on.
Rank RankOf(const Value& v) {
    switch (v.type()) {
        case Type::Byte:
            return Rank::Byte;
        case Type::Empty:
        case Type::Boolean:
        case Type::Integer:
            return Rank::Integer;
        case Type::Long:
            return Rank::Long;
        case Type::Single:
            return Rank::Single;
        default:
            return Rank::Double;  // Double, Date, Currency, numeric strings
    }
}

// Narrows a whole-number result to its rank's type, widening when it does not fit. For example,
// Byte 200 + Byte 100 = 300 is not a Byte, so it falls through to IntegerValue. A Long result past
// 32 bits becomes a Double.
Value OfRank(std::int64_t value, Rank rank) {
    if (rank == Rank::Byte && value >= 0 && value <= 255) {
        return Value::Byte(static_cast<std::uint8_t>(value));
    }
    if (rank == Rank::Long) {
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            return Value::Long(static_cast<std::int32_t>(value));
        }
        return Value::Double(static_cast<double>(value));
    }
    return IntegerValue(value);
}

// True counts as -1, with all bits set. Empty and any other type give 0. Callers pass only values
// whose rank is at most Long.
std::int64_t WholeOf(const Value& v) {
    switch (v.type()) {
        case Type::Integer: return v.integer();
        case Type::Long: return v.longValue();
        case Type::Byte: return v.byte();
        case Type::Boolean: return v.boolean() ? -1 : 0;
        default: return 0;  // Empty
    }
}

// A result beyond its type's range is error 6, never an infinity.
double DoubleResult(double r) {
    if (std::isinf(r)) throw RuntimeError(kOverflow);
    return r;
}
float SingleResult(double r) {
    // NaN passes through unchanged. Any finite or infinite magnitude past float's maximum throws
    // Overflow rather than letting the cast produce infinity.
    if (std::fabs(r) > std::numeric_limits<float>::max() && !std::isnan(r))
        throw RuntimeError(kOverflow);
    return static_cast<float>(r);
}

Value Arithmetic(BinaryOp op, const Value& a, const Value& b) {
    const Rank rank = std::max(RankOf(a), RankOf(b));
    if (rank <= Rank::Long) {
        // Whole ranks are computed in 64 bits, so no sum or product of two Longs can wrap before
        // OfRank picks the type. For example, Long 2147483647 + 1 gives 2147483648, which becomes
        // a Double.
        const std::int64_t x = WholeOf(a), y = WholeOf(b);
        const std::int64_t r = op == BinaryOp::Add ? x + y : op == BinaryOp::Subtract ? x - y : x * y;
        return OfRank(r, rank);
    }
    const double x = ToDouble(a), y = ToDouble(b);
    const double r = op == BinaryOp::Add ? x + y : op == BinaryOp::Subtract ? x - y : x * y;
    // Single stays Single only when neither operand is a Long. Single * Long gives a Double.
    if (rank == Rank::Single && RankOf(a) != Rank::Long && RankOf(b) != Rank::Long) {
        return Value::Single(SingleResult(r));
    }
    return Value::Double(DoubleResult(r));
}

// The integer operand of \ and Mod, and the type of their result.
Rank IntegerRank(const Value& a, const Value& b) {
    const Rank rank = std::max(RankOf(a), RankOf(b));
    // Byte, Empty, Boolean and Integer give Integer. Long, Single and Double all give Long, since
    // ToLong rounds both operands to Longs anyway.
    return rank <= Rank::Integer ? std::max(rank, Rank::Integer) : Rank::Long;
}

bool BothBoolean(const Value& a, const Value& b) {
    return a.type() == Type::Boolean && b.type() == Type::Boolean;
}

Value Logical(BinaryOp op, const Value& a, const Value& b) {
    // The non-Null operand alone can decide the result: Null And 0 is Integer 0, and Null Or -1 is
    // True, because every bit is then fixed. Otherwise Null propagates.
    if (a.IsNull() || b.IsNull()) {
        const Value& other = a.IsNull() ? b : a;
        if (!other.IsNull()) {
            const std::int32_t bits = ToLong(other);
            if (op == BinaryOp::And && bits == 0) return IntegerValue(0);
            if (op == BinaryOp::Or && bits == -1) return Value::Boolean(true);
        }
        return Value::Null();
    }
    const std::int32_t x = ToLong(a), y = ToLong(b);
    std::int32_t r = 0;
    switch (op) {
        case BinaryOp::And: r = x & y; break;
        case BinaryOp::Or: r = x | y; break;
        case BinaryOp::Xor: r = x ^ y; break;
        case BinaryOp::Eqv: r = ~(x ^ y); break;
        default: r = ~x | y; break;  // Imp
    }
    // Two Booleans give a Boolean. Otherwise the rank decides: 3 And 5 is Integer 1, while And
    // with a Long or Double operand gives a Long.
    if (BothBoolean(a, b)) return Value::Boolean(r != 0);
    const Rank rank = std::max(RankOf(a), RankOf(b));
    return rank <= Rank::Integer ? IntegerValue(r) : Value::Long(r);
}

bool IsNumeric(const Value& v) {
    return v.IsNumber() || v.IsEmpty();
}

int Sign(double x) {
    return x < 0 ? -1 : x > 0 ? 1 : 0;
}

}  // namespace

// Two strings compare by std::string::compare. A string against a number compares numerically only
// when the number is a literal; otherwise the number is less. Empty equals only the empty string
// and is less than any other string.
Value Compare(const Value& a, const Value& b, bool aLiteral, bool bLiteral) {
    if (a.IsNull() || b.IsNull()) return Value::Null();
    if (a.IsArray() || b.IsArray() || a.IsObject() || b.IsObject()) throw RuntimeError(kTypeMismatch);
    if (a.IsString() && b.IsString()) {
        const int c = a.str().compare(b.str());
        return IntegerValue(c < 0 ? -1 : c > 0 ? 1 : 0);
    }
    if (a.IsString() || b.IsString()) {
        const Value& text = a.IsString() ? a : b;
        const Value& other = a.IsString() ? b : a;
        const bool otherLiteral = a.IsString() ? bLiteral : aLiteral;
        int c = 0;  // the order of `text` against `other`
        if (other.IsEmpty()) {
            c = text.str().empty() ? 0 : 1;
        } else if (otherLiteral) {
            c = Sign(ToDouble(text) - ToDouble(other));  // a non-numeric text: Type mismatch
        } else {
            c = 1;  // a number held in a variable is less than any string
        }
        // c is text's order against other, so its sign flips when text is the right operand. For
        // example, 5 < "a" with 5 in a variable gives c = 1, which is returned as -1.
        return IntegerValue(a.IsString() ? c : -c);
    }
    // Numbers, Empty and Booleans compare by the sign of their Double difference.
    return IntegerValue(Sign(ToDouble(a) - ToDouble(b)));
}

// Checked before Compare: a number against text that ParseNumber cannot read simply does not
// match, instead of raising Type mismatch. A Null on either side never matches.
bool CaseMatches(const Value& subject, const Value& item, bool subjectLiteral, bool itemLiteral) {
    if (subject.IsString() != item.IsString()) {
        const Value& text = subject.IsString() ? subject : item;
        const Value& other = subject.IsString() ? item : subject;
        if (other.IsNumber() && !ParseNumber(text.str())) return false;
    }
    const Value order = Compare(subject, item, subjectLiteral, itemLiteral);
    return !order.IsNull() && order.integer() == 0;
}

Value Binary(BinaryOp op, const Value& a, const Value& b, bool aLiteral, bool bLiteral,
             const Limits& limits) {
    switch (op) {
        case BinaryOp::Concat: {
            // A single Null operand counts as empty text. The combined length is checked against
            // limits.stringBytes before appending, so no oversized string is ever built.
            if (a.IsNull() && b.IsNull()) return Value::Null();
            std::string text = a.IsNull() ? std::string() : ToText(a);
            const std::string right = b.IsNull() ? std::string() : ToText(b);
            if (text.size() + right.size() > limits.stringBytes) throw RuntimeError(kOutOfMemory);
            text += right;
            return Value::String(std::move(text));
        }
        case BinaryOp::Add:
            if (a.IsNull() || b.IsNull()) return Value::Null();
            // + concatenates only string + string or a string with Empty. "1" + 2 falls through to
            // arithmetic.
            if ((a.IsString() && (b.IsString() || b.IsEmpty())) || (a.IsEmpty() && b.IsString())) {
                return Binary(BinaryOp::Concat, a, b, false, false, limits);
            }
            [[fallthrough]];
        case BinaryOp::Subtract:
        case BinaryOp::Multiply:
            if (a.IsNull() || b.IsNull()) return Value::Null();
            // Any operand that is not a number or Empty, such as a numeric string, is converted to
            // Double on both sides and recomputed. So "1" + 2 is Double 3.
            if (!IsNumeric(a) || !IsNumeric(b)) {
                return Value::Double(ToDouble(Binary(op, Value::Double(ToDouble(a)),
                                                     Value::Double(ToDouble(b)))));
            }
            return Arithmetic(op, a, b);
        case BinaryOp::Divide: {
            if (a.IsNull() || b.IsNull()) return Value::Null();
            const double y = ToDouble(b);
            // The divisor is checked first, so 0 / 0 is Division by zero rather than NaN.
            if (y == 0) throw RuntimeError(kDivisionByZero);
            return Value::Double(DoubleResult(ToDouble(a) / y));
        }
        case BinaryOp::IntDivide:
        case BinaryOp::Mod: {
            if (a.IsNull() || b.IsNull()) return Value::Null();
            // Operands are rounded to Longs and combined in 64 bits. The remainder's sign follows
            // the dividend, so -7 Mod 3 is -1.
            const std::int64_t x = ToLong(a), y = ToLong(b);
            if (y == 0) throw RuntimeError(kDivisionByZero);
            const std::int64_t r = op == BinaryOp::IntDivide ? x / y : x % y;
            if (r > std::numeric_limits<std::int32_t>::max())
                throw RuntimeError(kOverflow);  // -2147483648 \ -1
            return OfRank(r, IntegerRank(a, b));
        }
        case BinaryOp::Power: {
            if (a.IsNull() || b.IsNull()) return Value::Null();
            const double x = ToDouble(a), y = ToDouble(b);
            // A negative base with a fractional exponent has no real result, so it raises Invalid
            // procedure call instead of producing NaN.
            if (x < 0 && y != std::floor(y)) throw RuntimeError(kInvalidCall);
            return Value::Double(DoubleResult(std::pow(x, y)));
        }
        case BinaryOp::Is:
            if (!a.IsObject() || !b.IsObject()) throw RuntimeError(kObjectRequired);
            // Is requires both operands to be objects and compares their object() pointers.
            return Value::Boolean(a.object() == b.object());
        case BinaryOp::And:
        case BinaryOp::Or:
        case BinaryOp::Xor:
        case BinaryOp::Eqv:
        case BinaryOp::Imp:
            return Logical(op, a, b);
        default: {
            // The remaining operators are the relations. A Null order from Compare is returned as
            // is.
            const Value order = Compare(a, b, aLiteral, bLiteral);
            if (order.IsNull()) return order;
            const int c = order.integer();
            switch (op) {
                case BinaryOp::Equal: return Value::Boolean(c == 0);
                case BinaryOp::NotEqual: return Value::Boolean(c != 0);
                case BinaryOp::Less: return Value::Boolean(c < 0);
                case BinaryOp::Greater: return Value::Boolean(c > 0);
                case BinaryOp::LessEqual: return Value::Boolean(c <= 0);
                default: return Value::Boolean(c >= 0);
            }
        }
    }
}

// Empty negates to Integer 0 and True to Integer 1. A Long is negated in 64 bits, so
// -(-2147483648) becomes a Double through OfRank.
Value Negate(const Value& v) {
    switch (v.type()) {
        case Type::Null: return v;
        case Type::Empty: return Value::Integer(0);
        case Type::Boolean:
        case Type::Integer:
        case Type::Byte: return IntegerValue(-WholeOf(v));
        case Type::Long: return OfRank(-static_cast<std::int64_t>(v.longValue()), Rank::Long);
        case Type::Single: return Value::Single(-v.single());
        default: return Value::Double(-ToDouble(v));
    }
}

// Booleans flip logically. Everything else is the bitwise complement of its Long value: Not 0 is
// -1 and Not 5 is -6, typed Integer up to Integer rank and Long above.
Value Not(const Value& v) {
    if (v.IsNull()) return v;
    if (v.type() == Type::Boolean) return Value::Boolean(!v.boolean());
    const std::int32_t bits = ~ToLong(v);
    return RankOf(v) <= Rank::Integer ? IntegerValue(bits) : Value::Long(bits);
}

}  // namespace kelvane::vbs
